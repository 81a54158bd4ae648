// The desktop's scenarios on the page in headless Chromium, with real mouse input.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, serve, site } from './browser.mjs';
import { Game, sleep, waitUntil, sameBox, Patience } from './game.mjs';

let server, browser, game;

before(async () => {
    server = await serve(site());
    browser = await launch('de-DE');
});
after(async () => {
    await browser?.close();
    server?.close();
});

async function freshGame()
{
    if (game)
        await game.page.close();
    game = await Game.open(browser, server.url);
    return game;
}

const outsideColumn = -60; // left of the field, on the page

test('first picture: black field, red square at the corner, blue blocks, the clock text', async () => {
    const { page, first } = await freshGame();
    assert.equal(await page.title(), 'Quaderflucht');
    assert.match(await page.$eval('link[rel=icon]', (link) => link.href), /quaderflucht-32\.png$/);
    assert.ok(sameBox(first.boundsOf('R'), { left: 0, top: 0, right: 39, bottom: 39 }));
    assert.equal(first.count('R'), 40 * 40);
    assert.equal(first.count('?'), 0, 'only black, red and blue');
    const blocks = first.areasOf('B');
    assert.ok(blocks.length >= 1 && blocks.length <= 4, `${blocks.length} blue areas`);
    const all = first.boundsOf('B');
    assert.ok(all.left >= 40 && all.top >= 40 && all.right <= 298 && all.bottom <= 298, JSON.stringify(all));
    assert.equal(await game.status(), '0,00 Sekunden');
    // The status line: 300 x 19 right under the field, its text flush right and whole.
    const layout = await page.evaluate(() => {
        const box = (element) => element.getBoundingClientRect();
        const canvas = box(document.getElementById('img'));
        const bar = box(document.getElementById('StatusBar1'));
        const range = document.createRange();
        range.selectNodeContents(document.getElementById('panel'));
        const text = range.getBoundingClientRect();
        return { canvas: [canvas.left, canvas.bottom], bar: [bar.left, bar.top, bar.width, bar.height],
            text: [text.left - bar.left, bar.right - text.right] };
    });
    assert.deepEqual(layout.bar, [layout.canvas[0], layout.canvas[1], 300, 19]);
    assert.ok(layout.text[1] < 8, `text ends ${layout.text[1]} px before the bar's right end`);
    assert.ok(layout.text[0] > 150, 'text of about 80 pixels, whole');
});

test('nothing moves before a press; the cursor is the move arrow over the square', async () => {
    const { page, first } = await freshGame();
    const cursor = () => page.$eval('#img', (canvas) => getComputedStyle(canvas).cursor);
    await game.moveTo(20, 20);
    assert.ok(await waitUntil(async () => (await cursor()) === 'move', 2000), 'no move arrow over the square');
    await game.moveTo(150, 150);
    assert.ok(await waitUntil(async () => (await cursor()) !== 'move', 2000), 'the move arrow stayed off the square');
    await game.moveTo(250, 30);
    await game.park();
    await sleep(400);
    assert.ok((await game.field()).equals(first));
    assert.equal(await game.status(), '0,00 Sekunden');
});

test('a press starts the blocks and the clock; no context menu over the field', async () => {
    const { page, first } = await freshGame();
    await page.evaluate(() => {
        window.contextMenusOpened = 0;
        window.addEventListener('contextmenu', (event) => { window.contextMenusOpened += event.defaultPrevented ? 0 : 1; });
    });
    await game.moveTo(150, 10); // rows 0 ... 39 hold no block at rest
    await game.down('right');
    await game.up('right');
    await game.park();
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || !(await game.field()).equals(first), Patience), 'nothing moved');
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || (await game.status()) !== '0,00 Sekunden', Patience), 'the clock stood');
    assert.equal(await page.evaluate(() => window.contextMenusOpened), 0, 'a context menu over the field');
});

test('the square follows the pointer at its grab offset', async () => {
    await freshGame();
    await game.playUntilDone(async () => {
        const target = game.plan(await game.field());
        await game.moveTo(10, 20); // grabbed at (10, 20): the corner stays 10 left of and 20 above the pointer
        await game.down('left');
        await game.moveTo(target.x + 10, target.y + 20);
        const failed = await game.dragFailed(target);
        if (failed)
            return failed;
        await game.up('left');
        return 'done';
    });
});

test('a move that would leave the field is refused, also outside it, and the square jumps back later', async () => {
    await freshGame();
    await game.playUntilDone(async () => {
        const first = game.plan(await game.field());
        await game.moveTo(10, 20);
        await game.down('left');
        await game.moveTo(first.x + 10, first.y + 20);
        let failed = await game.dragFailed(first);
        if (failed)
            return failed;
        await game.moveTo(5, first.y + 20); // candidate (-5, y): refused on both axes
        if ((failed = await game.squareMoved(first, 'the square slid along the edge')))
            return failed;
        await game.moveTo(outsideColumn, first.y + 20); // outside the field, still held
        if ((failed = await game.squareMoved(first, 'the square moved with the pointer outside')))
            return failed;
        const second = game.plan(await game.field(), [first]);
        await game.moveTo(second.x + 10, second.y + 20);
        if ((failed = await game.dragFailed(second)))
            return failed;
        await game.up('left');
        return 'done';
    });
});

test('a left release outside the field ends the hold', async () => {
    await freshGame();
    await game.playUntilDone(async () => {
        const first = game.plan(await game.field());
        await game.moveTo(10, 20);
        await game.down('left');
        await game.moveTo(first.x + 10, first.y + 20);
        let failed = await game.dragFailed(first);
        if (failed)
            return failed;
        const second = game.plan(await game.field(), [first]);
        await game.moveTo(outsideColumn, 60);
        await game.up('left');
        await game.moveTo(second.x + 10, second.y + 20);
        if ((failed = await game.squareMoved(first, 'the square followed after the release')))
            return failed;
        return 'done';
    });
});

test('a right press does not capture, so its release outside is not seen', async () => {
    await freshGame();
    await game.playUntilDone(async () => {
        const first = game.plan(await game.field());
        await game.moveTo(10, 20);
        await game.down('right');
        await game.moveTo(first.x + 10, first.y + 20);
        let failed = await game.dragFailed(first);
        if (failed)
            return failed;
        // Released outside the field: the game never learns of it, so the hold goes on and the
        // square follows the pointer over the field with no button held.
        const second = game.plan(await game.field(), [first]);
        await game.moveTo(outsideColumn, 60);
        await game.up('right');
        await game.moveTo(second.x + 10, second.y + 20);
        if ((failed = await game.dragFailed(second)))
            return failed;
        // A click over the field ends it.
        const third = game.plan(await game.field(), [first, second]);
        await game.down('right');
        await game.up('right');
        await game.moveTo(third.x + 10, third.y + 20);
        if ((failed = await game.squareMoved(second, 'the square followed after the release')))
            return failed;
        return 'done';
    });
});

for (const how of ['button', 'Enter', 'Space', 'Escape']) {
    test(`a touch shows "Ende" with both lines; dismissed by ${how}, a fresh round waits`, async () => {
        const { first } = await freshGame();
        await game.touchABlock();
        const box = await game.box();
        assert.equal(box.caption, 'Ende');
        const lines = box.text.split('\n');
        assert.equal(lines.length, 2, box.text);
        assert.equal(lines[0], 'Schade, Du hast ein blaues Rechteck berührt.');
        assert.match(lines[1], /^Deine Zeit: \d+,\d\d Sekunden$/);
        assert.deepEqual(box.buttons, ['OK']);
        // The bar shows the final time while the box is up, and no tick runs.
        assert.equal(await game.status(), lines[1].replace('Deine Zeit: ', ''));
        await game.park();
        const during = await game.field();
        await sleep(300);
        assert.ok((await game.field()).equals(during), 'the field changed behind the box');
        assert.ok(await game.dismissBox(how), 'the box stayed');
        const fresh = await game.field();
        assert.ok(!fresh.equals(first), 'the blocks were not placed anew');
        await sleep(300);
        assert.ok((await game.field()).equals(fresh), 'the fresh round did not wait for a press');
    });
}

test('while the box is up no input reaches the field', async () => {
    await freshGame();
    await game.touchABlock();
    const during = await game.field();
    // Presses, drags and moves where the field is, behind the box.
    for (const button of ['left', 'right', 'middle']) {
        await game.moveTo(280, 280);
        await game.down(button);
        await game.moveTo(200, 250);
        await game.up(button);
    }
    await sleep(300);
    assert.ok((await game.field()).equals(during), 'the field changed behind the box');
    assert.ok(await game.roundEnded(), 'the box went');
    assert.ok(await game.dismissBox(), 'the box stayed');
    const fresh = await game.field();
    await sleep(400);
    assert.ok((await game.field()).equals(fresh), 'a press behind the box started the next round');
    assert.equal(await game.status(), '0,00 Sekunden');
});

test('the box ends a left hold', async () => {
    await freshGame();
    await game.touchABlock(true); // the button stays down
    assert.ok(await game.dismissBox(), 'the box stayed');
    // Still holding the left button: the square must not follow.
    await game.moveTo(150, 150);
    await game.moveTo(160, 170);
    await sleep(100);
    await game.up('left');
    await game.moveTo(150, 10); // the next round's ticks start away from the square
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || (await game.status()) !== '0,00 Sekunden', Patience));
    assert.ok(sameBox((await game.field()).boundsOf('R'), { left: 0, top: 0, right: 39, bottom: 39 }),
        'the held button dragged the square after the box');
});

test('the box failing still lays out the next round, shows the error box, and play goes on', async () => {
    const { page } = await freshGame();
    // The browser refuses to show the box "Ende" (the error box stays as it is).
    await page.evaluate(() => {
        document.getElementById('box').showModal = () => { throw new Error('Das Fenster ließ sich nicht zeigen'); };
    });
    await game.touchABlock();
    const box = await game.box();
    assert.equal(box.caption, 'Quaderflucht');
    assert.match(box.text, /Das Fenster ließ sich nicht zeigen/);
    assert.equal(await game.status(), '0,00 Sekunden', 'no fresh round behind the error box');
    const fresh = await game.field();
    assert.ok(sameBox(fresh.boundsOf('R'), { left: 0, top: 0, right: 39, bottom: 39 }));
    await page.keyboard.press('Enter');
    assert.ok(await waitUntil(async () => !(await game.roundEnded()), Patience), 'the error box stayed');
    await game.moveTo(150, 10);
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || (await game.status()) !== '0,00 Sekunden', Patience),
        'play did not go on');
    assert.deepEqual(game.failures, []);
});
