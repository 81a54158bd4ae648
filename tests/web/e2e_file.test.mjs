// The page as a player who was sent the zip opens it: unpacked, its index.html opened straight from
// the disk (a file:// address), where the browser lets the page fetch nothing. It plays as served.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { launch } from './browser.mjs';
import { Game } from './game.mjs';
import { SquareSize } from './game_rules.mjs';

let browser, folder;
before(async () => {
    const zip = process.env.QUADERFLUCHT_WEB_ZIP;
    if (!zip)
        throw new Error('QUADERFLUCHT_WEB_ZIP names the built zip (tools/web-build)');
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quaderflucht-zip-'));
    execFileSync('python3', ['-m', 'zipfile', '-e', zip, folder]);
    browser = await launch('de-DE');
});
after(async () => {
    await browser?.close();
    fs.rmSync(folder, { recursive: true, force: true });
});

test('opened from the disk: the first picture, a round to its box, and the next round', async () => {
    const url = pathToFileURL(path.join(folder, 'index.html')).href;
    const game = await Game.open(browser, url);
    assert.equal(await game.page.title(), 'Quaderflucht');
    // The page's own style applies under its policy (its script does: the game plays).
    assert.equal(await game.page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(240, 240, 240)');
    assert.equal(game.first.count('R'), SquareSize * SquareSize);
    await game.touchABlock();
    const box = await game.box();
    assert.equal(box.caption, 'Ende');
    assert.match(box.text, /^Schade, Du hast ein blaues Rechteck berührt\.\nDeine Zeit: \d+,\d\d Sekunden$/);
    assert.ok(await game.dismissBox(), 'no fresh round after the box');
    assert.deepEqual(await game.pageFailures(), []);
});
