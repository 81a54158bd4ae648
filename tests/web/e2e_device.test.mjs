// The page on screens of other kinds: a device pixel ratio of 2, crisp; a phone's screen, played by
// finger.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, serve, site } from './browser.mjs';
import { Game, Patience, sameBox, waitUntil } from './game.mjs';

let server, browser;
before(async () => {
    server = await serve(site());
    browser = await launch('de-DE');
});
after(async () => {
    await browser?.close();
    server?.close();
});

// The device pixels of the field as the screen shows them, decoded by the browser itself: how many
// are neither pure black, red nor blue.
async function blendedScreenPixels(page)
{
    const area = await page.$eval('#img', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const png = await page.screenshot({ clip: area, encoding: 'base64' });
    const reader = await browser.newPage();
    try {
        return await reader.evaluate(async (data) => {
            const image = new Image();
            image.src = `data:image/png;base64,${data}`;
            await image.decode();
            const canvas = new OffscreenCanvas(image.width, image.height);
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            const pixels = context.getImageData(0, 0, image.width, image.height).data;
            let blended = 0;
            for (let i = 0; i < pixels.length; i += 4) {
                const key = `${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`;
                if (key !== '0,0,0' && key !== '255,0,0' && key !== '0,0,255')
                    ++blended;
            }
            return { width: image.width, height: image.height, blended };
        }, png);
    } finally {
        await reader.close();
    }
}

test('at a device pixel ratio of 2 every field pixel is a whole 2 x 2 block, with no smoothing', async () => {
    const game = await Game.open(browser, server.url, { scale: 2 });
    const sizes = await game.page.$eval('#img', (canvas) => [canvas.width, canvas.height, canvas.getBoundingClientRect().width]);
    assert.deepEqual(sizes, [600, 600, 300]);
    assert.equal(game.first.count('?'), 0, 'a field pixel whose device pixels differ');
    // Once the blocks move, at any position, the screen still shows pure colours only.
    await game.moveTo(150, 10);
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.status()) !== '0,00 Sekunden', Patience));
    assert.equal((await game.field()).count('?'), 0);
    assert.deepEqual(await blendedScreenPixels(game.page), { width: 600, height: 600, blended: 0 });
    await game.page.close();
});

test('on a phone the page fits, and a finger drags the square without scrolling or zooming', async () => {
    const game = await Game.open(browser, server.url, { width: 360, height: 640, scale: 2, touch: true });
    const { page } = game;
    const layout = await page.evaluate(() => ({
        right: document.getElementById('StatusBar1').getBoundingClientRect().right,
        touchAction: getComputedStyle(document.getElementById('img')).touchAction,
    }));
    assert.ok(layout.right <= 360, `the status line ends at ${layout.right}`);
    assert.equal(layout.touchAction, 'none');
    const at = async (x, y) => {
        const box = await page.$eval('#img', (canvas) => canvas.getBoundingClientRect().toJSON());
        return { x: box.left + x + 0.5, y: box.top + y + 0.5 };
    };
    await game.playUntilDone(async () => {
        const target = game.plan(await game.field());
        const start = await at(10, 20);
        await page.touchscreen.touchStart(start.x, start.y);
        const steps = 8;
        for (let step = 1; step <= steps; ++step) {
            const next = await at(10 + ((target.x) * step) / steps, 20 + ((target.y) * step) / steps);
            await page.touchscreen.touchMove(next.x, next.y);
        }
        const failed = await game.dragFailed(target);
        await page.touchscreen.touchEnd();
        if (failed)
            return failed;
        return 'done';
    });
    const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
    assert.deepEqual(view, [0, 0, 1]);
    // A finger that drags the square onto a block ends the round.
    const { grab, touch } = Game.grabAndTouch(await game.field());
    const start = await at(grab.x, grab.y);
    const end = await at(touch.x, touch.y);
    await page.touchscreen.touchStart(start.x, start.y);
    await page.touchscreen.touchMove(end.x, end.y);
    assert.ok(await waitUntil(() => game.roundEnded(), Patience), 'no box');
    await page.touchscreen.touchEnd();
    assert.equal((await game.box()).caption, 'Ende');
    await page.click('dialog[open] button');
    assert.ok(await waitUntil(() => game.freshRoundShown(), Patience), 'no fresh round');
    assert.ok(sameBox((await game.field()).boundsOf('R'), { left: 0, top: 0, right: 39, bottom: 39 }));
    await page.close();
});
