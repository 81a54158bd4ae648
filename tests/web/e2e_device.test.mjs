// The page on screens of other kinds: a device pixel ratio of 2, crisp; a phone's screen, upright
// and turned, where the whole game grows to fill it, sharp, played by finger. A browser of its own for
// each: WebKit's device pixel ratio is its display's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { assertNoPolicyViolations, engine, launch, serve, site, squareAt } from './browser.mjs';
import { Game, Patience, Phones, sameBox, waitUntil, webkitTouch } from './game.mjs';
import { FieldSize, GameHeight, SquareSize, StatusBarHeight } from './game_rules.mjs';

let server;
before(async () => { server = await serve(site()); });
after(() => {
    server?.close();
    assertNoPolicyViolations(server);
});

// A scenario in a browser of its own, whose display has the device pixel ratio scale.
async function onScaledDisplay(scenario, scale = 2)
{
    const browser = await launch('de-DE', { scale });
    try {
        await scenario(browser);
    } finally {
        await browser.close();
    }
}

// The device pixels of the field as the screen shows them, decoded by the browser itself (from the
// bytes: the page's policy loads no image from elsewhere): how many are neither pure black, red nor
// blue, and how many differ from the canvas's own pixel there.
async function screenPixels(page)
{
    const png = await page.screenshot({ encoding: 'base64' });
    return page.evaluate(async (data) => {
        const bytes = Uint8Array.from(atob(data), (each) => each.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const field = document.getElementById('img');
        const area = field.getBoundingClientRect();
        const ratio = image.width / window.innerWidth; // the screenshot's device pixels per CSS pixel
        const [left, top, width, height] = [area.left, area.top, area.width, area.height].map((each) => Math.round(each * ratio));
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const context = canvas.getContext('2d');
        context.drawImage(image, left, top, width, height, 0, 0, width, height);
        const pixels = context.getImageData(0, 0, width, height).data;
        const own = width === field.width && height === field.height
            ? field.getContext('2d').getImageData(0, 0, width, height).data : null;
        let blended = 0, differing = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            const key = `${pixels[i]},${pixels[i + 1]},${pixels[i + 2]}`;
            if (key !== '0,0,0' && key !== '255,0,0' && key !== '0,0,255')
                ++blended;
            if (!own || own[i] !== pixels[i] || own[i + 1] !== pixels[i + 1] || own[i + 2] !== pixels[i + 2])
                ++differing;
        }
        return { width, height, blended, differing };
    }, png);
}

// The screen's field once the blocks move: pure colours only, wherever they are.
async function screenWhilePlaying(game)
{
    let screen = await screenPixels(game.page);
    if (await game.roundEnded()) { // a block touched the square: the box's backdrop lies over the field
        assert.ok(await game.dismissBox(), 'the box stayed');
        screen = await screenPixels(game.page);
    }
    return screen;
}

test('at a device pixel ratio of 2 every field pixel is a whole 2 x 2 block, with no smoothing', () => onScaledDisplay(async (browser) => {
    const game = await Game.open(browser, server.url, { scale: 2 });
    const sizes = await game.page.$eval('#img', (canvas) => [canvas.width, canvas.height, canvas.getBoundingClientRect().width]);
    assert.deepEqual(sizes, [2 * FieldSize, 2 * FieldSize, FieldSize]);
    assert.equal(game.first.count('?'), 0, 'a field pixel whose device pixels differ');
    // Once the blocks move, at any position, the screen still shows pure colours only.
    await game.moveTo(FieldSize / 2, 10);
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.status()) !== '0,00 Sekunden', Patience));
    assert.equal((await game.field()).count('?'), 0);
    const { width, height, blended } = await screenWhilePlaying(game);
    assert.deepEqual({ width, height, blended }, { width: 2 * FieldSize, height: 2 * FieldSize, blended: 0 });
}));

// The game's own size in CSS pixels, the field and its status line, as a desktop window shows it.
test('in a desktop window the game keeps its own size', async () => {
    const browser = await launch('de-DE');
    try {
        const game = await Game.open(browser, server.url, { width: 1000, height: 700 });
        const sizes = await game.page.evaluate(() => [document.getElementById('img'), document.getElementById('StatusBar1')]
            .map((each) => each.getBoundingClientRect()).map((r) => [r.width, r.height]));
        assert.deepEqual(sizes, [[FieldSize, FieldSize], [FieldSize, StatusBarHeight]]);
    } finally {
        await browser.close();
    }
});

for (const { name, width, height, scale } of Phones)
    test(`on a phone ${name} (${width} x ${height}, ${scale} device pixels a CSS pixel) the whole game fills the screen, sharp, and a finger drags the square`,
        () => onScaledDisplay(async (browser) => {
            const touch = engine !== 'webkit';
            if (!touch)
                console.log(`# ${webkitTouch}: the drags are the mouse's`);
            const game = await Game.open(browser, server.url, { width, height, scale, touch });
            await playOnPhone(game, { width, height, scale, touch });
        }, scale));

// The phone turned before the first press (a wide one: MiniBrowser's window is no narrower than 447
// CSS pixels): the game fits the turned screen, its picture the same.
test('a phone turned: the game fits the screen again, sharp, with the same picture', () => onScaledDisplay(async (browser) => {
    const game = await Game.open(browser, server.url, { width: 460, height: 800, scale: 2, touch: engine !== 'webkit' });
    const fieldWidth = () => game.page.$eval('#img', (canvas) => canvas.getBoundingClientRect().width);
    assert.equal(await fieldWidth(), 460);
    await game.page.setViewport({ width: 800, height: 460, deviceScaleFactor: 2, hasTouch: engine !== 'webkit', isMobile: engine !== 'webkit' });
    // Turned, the screen's height bounds the game: the field as wide as fits, in whole CSS pixels,
    // which at 2 device pixels a CSS pixel are whole device pixels too.
    const turnedWidth = Math.floor((460 * FieldSize) / GameHeight);
    assert.ok(await waitUntil(async () => (await fieldWidth()) === turnedWidth), `the field is ${await fieldWidth()} wide`);
    const turned = await game.field();
    assert.equal(turned.count('?'), 0, 'a field pixel whose device pixels differ');
    assert.ok(turned.equals(game.first), 'another picture');
    const { blended, differing } = await screenPixels(game.page);
    assert.deepEqual({ blended, differing }, { blended: 0, differing: 0 });
}));

async function playOnPhone(game, { width, height, scale, touch })
{
    const { page } = game;
    await page.evaluate(() => {
        window.pointerKinds = new Set();
        document.getElementById('img').addEventListener('pointerdown', (event) => window.pointerKinds.add(event.pointerType));
    });
    const layout = await page.evaluate(() => {
        const rect = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        const canvas = document.getElementById('img');
        return { field: rect('img'), status: rect('StatusBar1'), backing: canvas.width, ratio: devicePixelRatio,
            font: parseFloat(getComputedStyle(document.getElementById('panel')).fontSize),
            view: [innerWidth, innerHeight], scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight] };
    });
    assert.deepEqual(layout.view, [width, height]);
    assert.equal(layout.ratio, scale);
    const { field, status } = layout;
    // The whole game on the screen, as wide as the screen or as high, no scrolling.
    assert.ok(field.left >= 0 && field.top >= 0 && status.right <= width && status.bottom <= height + 0.01,
        `the game lies at ${JSON.stringify([field, status])}`);
    assert.deepEqual(layout.scroll, [width, height]);
    const gameScale = field.width / FieldSize;
    const fills = Math.max(field.width / width, (status.bottom - field.top) / height);
    assert.ok(fills > 0.99, `the game is ${field.width} x ${status.bottom - field.top} on ${width} x ${height}`);
    assert.ok(Math.abs(status.width - field.width) < 0.01 && Math.abs(status.height - StatusBarHeight * gameScale) < 0.1,
        `the status line is ${status.width} x ${status.height} under a field ${field.width} wide`);
    assert.ok(layout.font >= 12 && Math.abs(layout.font - Math.max(12, 11 * gameScale)) < 0.01, `the status line in ${layout.font} px`);
    // The backing store is the screen's device pixels of the field, one for one, at whole pixels.
    assert.equal(layout.backing, Math.round(field.width * scale));
    assert.ok(Math.abs(field.width * scale - layout.backing) < 0.01 && Math.abs(field.left * scale - Math.round(field.left * scale)) < 0.05,
        `the field at ${field.left}, ${field.width} wide, over ${layout.backing} device pixels`);

    // Sharp: every field pixel a block of one colour; the screen shows the canvas's own pixels.
    assert.equal(game.first.count('?'), 0, 'a field pixel whose device pixels differ');
    assert.equal(game.first.count('R'), SquareSize * SquareSize);
    assert.deepEqual(await screenPixels(page),
        { width: layout.backing, height: layout.backing, blended: 0, differing: 0 });

    // The drag: the square follows the finger by the field pixels under it.
    const finger = touch ? {
        down: async (x, y) => { const at = await game.pagePoint(x, y); await page.touchscreen.touchStart(at.x, at.y); },
        move: async (x, y) => { const at = await game.pagePoint(x, y); await page.touchscreen.touchMove(at.x, at.y); },
        up: () => page.touchscreen.touchEnd(),
    } : { down: async (x, y) => { await game.moveTo(x, y); await game.down(); }, move: (x, y) => game.moveTo(x, y), up: () => game.up() };
    await game.playUntilDone(async () => {
        const target = game.plan(await game.field());
        await finger.down(10, 20);
        const steps = 8;
        for (let step = 1; step <= steps; ++step)
            await finger.move(10 + Math.round((target.x * step) / steps), 20 + Math.round((target.y * step) / steps));
        const failed = await game.dragFailed(target);
        if (!failed) {
            const { blended } = await screenWhilePlaying(game);
            assert.equal(blended, 0, 'smoothed pixels on the screen in play');
        }
        await finger.up();
        return failed ?? 'done';
    });
    const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
    assert.deepEqual(view, [0, 0, 1]);

    // A drag onto a block ends the round: the box, grown with the game, tells the time the clock shows.
    const { grab, touch: onBlock } = Game.grabAndTouch(await game.field());
    await finger.down(grab.x, grab.y);
    await finger.move(onBlock.x, onBlock.y);
    assert.ok(await waitUntil(() => game.roundEnded(), Patience), 'no box');
    await finger.up();
    const box = await game.box();
    assert.equal(box.caption, 'Ende');
    // Its first line may wrap where the screen is narrower than the box would grow.
    const lines = box.text.split('\n');
    const [, time] = /^Deine Zeit: (\d+,\d\d) Sekunden$/.exec(lines.pop()) ?? [];
    assert.ok(time && lines.join(' ') === 'Schade, Du hast ein blaues Rechteck berührt.', `the box reads ${JSON.stringify(box.text)}`);
    assert.equal(await game.status(), `${time} Sekunden`);
    const shown = await page.$eval('dialog[open]', (dialog) => ({ font: parseFloat(getComputedStyle(dialog).fontSize),
        rect: dialog.getBoundingClientRect().toJSON() }));
    assert.ok(Math.abs(shown.font - 12 * gameScale) < 0.01, `the box in ${shown.font} px`);
    assert.ok(shown.rect.left >= 0 && shown.rect.right <= width && shown.rect.top >= 0 && shown.rect.bottom <= height,
        `the box lies at ${JSON.stringify(shown.rect)}`);
    await page.click('dialog[open] button');
    assert.ok(await waitUntil(() => game.freshRoundShown(), Patience), 'no fresh round');
    assert.ok(sameBox((await game.field()).boundsOf('R'), squareAt({ x: 0, y: 0 })));
    assert.deepEqual(await page.evaluate(() => [...window.pointerKinds]), [touch ? 'touch' : 'mouse']);
    assert.deepEqual(await game.pageFailures(), []);
}
