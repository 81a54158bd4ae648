// The pace of the page and of the benchmark's peer page (bench/web/peer), in Chromium: once a press
// starts a round, each asks its timer for the game's tick interval of logic/constants.h, and the
// peer moves the game's number of blocks.
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { peerAddress } from '../../bench/web/peer_address.mjs';
import { launch, serve, site, waitUntil } from './browser.mjs';
import { BlockCount, TickInterval } from './game_rules.mjs';

let browser;
const servers = [];
before(async () => {
    browser = await launch('de-DE');
});
after(async () => {
    await browser?.close();
    for (const server of servers)
        server.close();
});

const recordIntervals = () => {
    window.intervalsAsked = [];
    const plain = window.setInterval.bind(window);
    window.setInterval = (callback, ms, ...rest) => {
        window.intervalsAsked.push(ms);
        return plain(callback, ms, ...rest);
    };
};

async function pressed(folder, address)
{
    const server = await serve(folder);
    servers.push(server);
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(recordIntervals);
    await page.goto(address(server.url));
    const area = await (await page.$('canvas')).boundingBox();
    await page.mouse.click(area.x + area.width / 2, area.y + 10, { button: 'right' }); // above every block at rest
    assert.ok(await waitUntil(() => page.evaluate(() => window.intervalsAsked.length > 0)), 'no timer');
    return page;
}

test('the page ticks at the game\'s interval', async () => {
    const page = await pressed(site(), (url) => url);
    assert.deepEqual(await page.evaluate(() => window.intervalsAsked), [TickInterval]);
});

test('the benchmark\'s peer ticks at the game\'s interval and moves the game\'s number of blocks', async () => {
    const peer = fileURLToPath(new URL('../../bench/web/peer/', import.meta.url));
    const page = await pressed(path.resolve(peer), peerAddress);
    assert.deepEqual(await page.evaluate(() => window.intervalsAsked), [TickInterval]);
    assert.equal(await page.evaluate(() => blocks.length), BlockCount);
});
