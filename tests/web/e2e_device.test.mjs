// The page on screens of other kinds: a device pixel ratio of 2, crisp; a phone's screen, played by
// finger. A browser of its own for each: WebKit's device pixel ratio is its display's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { engine, launch, serve, site } from './browser.mjs';
import { Game, Patience, sameBox, waitUntil } from './game.mjs';

let server;
before(async () => { server = await serve(site()); });
after(() => server?.close());

// A scenario in a browser of its own, whose display has a device pixel ratio of 2.
async function onScaledDisplay(scenario)
{
    const browser = await launch('de-DE', { scale: 2 });
    try {
        await scenario(browser);
    } finally {
        await browser.close();
    }
}

// The device pixels of the field as the screen shows them, decoded by the browser itself: how many
// are neither pure black, red nor blue.
async function blendedScreenPixels(page)
{
    const png = await page.screenshot({ encoding: 'base64' });
    return page.evaluate(async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const area = document.getElementById('img').getBoundingClientRect();
        const ratio = image.width / window.innerWidth; // the screenshot's device pixels per CSS pixel
        const [left, top, width, height] = [area.left, area.top, area.width, area.height].map((each) => Math.round(each * ratio));
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext('2d');
        context.drawImage(image, left, top, width, height, 0, 0, width, height);
        const pixels = context.getImageData(0, 0, width, height).data;
        let blended = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            const key = `${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`;
            if (key !== '0,0,0' && key !== '255,0,0' && key !== '0,0,255')
                ++blended;
        }
        return { width, height, blended };
    }, png);
}

test('at a device pixel ratio of 2 every field pixel is a whole 2 x 2 block, with no smoothing', () => onScaledDisplay(async (browser) => {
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
    let screen = await blendedScreenPixels(game.page);
    if (await game.roundEnded()) { // a block touched the square: the box's backdrop lies over the field
        assert.ok(await game.dismissBox(), 'the box stayed');
        screen = await blendedScreenPixels(game.page);
    }
    assert.deepEqual(screen, { width: 600, height: 600, blended: 0 });
}));

// WebKitWebDriver delivers a touch action as the mouse, and MiniBrowser's window is no narrower
// than 447 CSS pixels.
const noPhone = engine === 'webkit' && 'WebKitWebDriver has no touch input (its touch actions arrive as the mouse)';

test('on a phone the page fits, and a finger drags the square without scrolling or zooming', { skip: noPhone }, () => onScaledDisplay(async (browser) => {
    const game = await Game.open(browser, server.url, { width: 360, height: 640, scale: 2, touch: true });
    const { page } = game;
    await page.evaluate(() => {
        window.pointerKinds = new Set();
        document.getElementById('img').addEventListener('pointerdown', (event) => window.pointerKinds.add(event.pointerType));
    });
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
    assert.deepEqual(await page.evaluate(() => [...window.pointerKinds]), ['touch'], 'not a finger');
}));
