// The page at the game's sizes of logic/constants.h, in Chromium on a desktop's screen: its canvas,
// the field, the status line and the whole game, at whole and at doubled device pixels, and the
// core's square drawn at its own size in the field's pixels. A page that kept a size of its own
// when the rule changed fails here.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { field, launch, serve, site } from './browser.mjs';
import { FieldSize, GameHeight, SquareSize, StatusBarHeight } from './game_rules.mjs';

let browser;
let server;
before(async () => {
    browser = await launch('de-DE');
    server = await serve(site());
});
after(async () => {
    await browser?.close();
    server?.close();
});

for (const ratio of [1, 2]) {
    test(`at a device pixel ratio of ${ratio} the page lays the game out at the game's sizes`, async () => {
        const page = await browser.newPage();
        await page.setViewport({ width: 800, height: 600, deviceScaleFactor: ratio });
        await page.goto(server.url);
        const shown = await page.evaluate(() => {
            const size = (id) => {
                const box = document.getElementById(id).getBoundingClientRect();
                return [box.width, box.height];
            };
            const canvas = document.getElementById('img');
            return { canvas: [canvas.width, canvas.height], field: size('img'), statusBar: size('StatusBar1'), game: size('game') };
        });
        assert.deepEqual(shown, {
            canvas: [FieldSize * ratio, FieldSize * ratio],
            field: [FieldSize, FieldSize],
            statusBar: [FieldSize, StatusBarHeight],
            game: [FieldSize, GameHeight],
        });
        assert.deepEqual((await field(page)).boundsOf('R'), { left: 0, top: 0, right: SquareSize - 1, bottom: SquareSize - 1 });
        await page.close();
    });
}
