// The desktop's scenarios on the page, with real mouse and keyboard input, in the engine of
// QUADERFLUCHT_WEB_ENGINE; the ways a box is shown where the browser shows no modal dialog; the
// page's accessibility.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { assertNoPolicyViolations, engine, launch, runScript, serve, site, squareAt } from './browser.mjs';
import { Game, sleep, waitUntil, sameBox, Patience } from './game.mjs';
import { BlockCount, FieldSize, SquareSize, StatusBarHeight } from './game_rules.mjs';

let server, browser, game;

before(async () => {
    server = await serve(site());
    browser = await launch('de-DE');
});
after(async () => {
    await browser?.close();
    server?.close();
    assertNoPolicyViolations(server);
});

async function freshGame()
{
    if (game)
        await game.page.close();
    game = await Game.open(browser, server.url);
    return game;
}

const outsideColumn = -60; // left of the field, on the page

// Presses, drags and releases with each button where the field is, while a box is up: the field's
// picture must stay as it was.
async function assertFieldTakesNothingBehindTheBox(buttons) {
    const during = await game.field();
    for (const button of buttons) {
        await game.moveTo(FieldSize - 20, FieldSize - 20);
        await game.down(button);
        await game.moveTo(FieldSize - 100, FieldSize - 50);
        await game.up(button);
    }
    await sleep(300);
    assert.ok((await game.field()).equals(during), 'the field changed behind the box');
}

test('first picture: black field, red square at the corner, blue blocks, the clock text', async () => {
    const { page, first } = await freshGame();
    assert.equal(await page.title(), 'Quaderflucht');
    assert.match(await page.$eval('link[rel=icon]', (link) => link.href), /quaderflucht-32\.png$/);
    assert.ok(sameBox(first.boundsOf('R'), squareAt({ x: 0, y: 0 })));
    assert.equal(first.count('R'), SquareSize * SquareSize);
    assert.equal(first.count('?'), 0, 'only black, red and blue');
    const blocks = first.areasOf('B');
    assert.ok(blocks.length >= 1 && blocks.length <= BlockCount, `${blocks.length} blue areas`);
    const all = first.boundsOf('B');
    // Clear of the square, the field's last row and column free.
    assert.ok(all.left >= SquareSize && all.top >= SquareSize && all.right <= FieldSize - 2 && all.bottom <= FieldSize - 2,
        JSON.stringify(all));
    assert.equal(await game.status(), '0,00 Sekunden');
    // The status line right under the field and as wide, its text flush right and whole.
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
    assert.deepEqual(layout.bar, [layout.canvas[0], layout.canvas[1], FieldSize, StatusBarHeight]);
    assert.ok(layout.text[1] < 8, `text ends ${layout.text[1]} px before the bar's right end`);
    assert.ok(layout.text[0] > FieldSize / 2, 'text of about 80 pixels, whole');
});

test('nothing moves before a press; the cursor is the move arrow over the square', async () => {
    const { page, first } = await freshGame();
    const cursor = () => page.$eval('#img', (canvas) => getComputedStyle(canvas).cursor);
    await game.moveTo(20, 20);
    assert.ok(await waitUntil(async () => (await cursor()) === 'move', 2000), 'no move arrow over the square');
    await game.moveTo(FieldSize / 2, FieldSize / 2);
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
    await game.moveTo(FieldSize / 2, 10); // the square's rows hold no block at rest
    await game.down('right');
    await game.up('right');
    await game.park();
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || !(await game.field()).equals(first), Patience), 'nothing moved');
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || (await game.status()) !== '0,00 Sekunden', Patience), 'the clock stood');
    assert.equal(await page.evaluate(() => window.contextMenusOpened), 0, 'a context menu over the field');
});

// The drag scenarios as steps. A step gets the game and target(n), the nth corner for the square:
// planned when first asked for, where the blocks of that moment reach last, away from the targets
// before it. The pointer grabs the square at (10, 20) of it, so it is 10 right of and 20 below a
// target's corner while the square is there. A step that finds the game wrong returns why.
const at = (x, y) => async () => [x, y];
const pointerOn = (n) => async (target) => {
    const corner = await target(n);
    return [corner.x + 10, corner.y + 20];
};
const press = (button) => async (game) => {
    await game.moveTo(10, 20);
    await game.down(button);
};
const release = (button) => (game) => game.up(button);
const click = (button) => async (game) => {
    await game.down(button);
    await game.up(button);
};
// The pointer somewhere, the square not looked at.
const point = (where) => async (game, target) => game.moveTo(...(await where(target)));
// The pointer on a target, and the square there with it.
const drag = (n) => async (game, target) => {
    await game.moveTo(...(await pointerOn(n)(target)));
    return game.dragFailed(await target(n));
};
// The square still on a target after two ticks, wherever the pointer went.
const stays = (n, what) => async (game, target) => game.squareMoved(await target(n), what);

const drags = [
    ['the square follows the pointer at its grab offset', [press('left'), drag(0), release('left')]],
    ['a move that would leave the field is refused, also outside it, and the square jumps back later', [
        press('left'), drag(0),
        // The corner at (-5, y): refused on both axes.
        point(async (target) => [5, (await target(0)).y + 20]), stays(0, 'the square slid along the edge'),
        point(async (target) => [outsideColumn, (await target(0)).y + 20]), stays(0, 'the square moved with the pointer outside'),
        drag(1), release('left')]],
    ['a left release outside the field ends the hold', [
        press('left'), drag(0), point(at(outsideColumn, 60)), release('left'),
        point(pointerOn(1)), stays(0, 'the square followed after the release')]],
    // Released outside the field, the right button is never seen: the hold goes on, and the square
    // follows the pointer over the field with no button held, until a click over the field.
    ['a right press does not capture, so its release outside is not seen', [
        press('right'), drag(0), point(at(outsideColumn, 60)), release('right'), drag(1),
        click('right'), point(pointerOn(2)), stays(1, 'the square followed after the release')]],
];

for (const [name, scenario] of drags) {
    test(name, async () => {
        await freshGame();
        await game.playUntilDone(async () => {
            const targets = [];
            const target = async (n) => {
                while (targets.length <= n)
                    targets.push(game.plan(await game.field(), targets.length ? [...targets] : undefined));
                return targets[n];
            };
            for (const step of scenario) {
                const failed = await step(game, target);
                if (failed)
                    return failed;
            }
            return 'done';
        });
    });
}

for (const how of ['button', 'Enter', ' ', 'Escape']) {
    test(`a touch shows "Ende" with both lines; dismissed by ${how === ' ' ? 'Space' : how}, a fresh round waits`, async () => {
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
    await assertFieldTakesNothingBehindTheBox(['left', 'right', 'middle']);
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
    await game.moveTo(FieldSize / 2, FieldSize / 2);
    await game.moveTo(160, 170);
    await sleep(100);
    await game.up('left');
    await game.moveTo(FieldSize / 2, 10); // the next round's ticks start away from the square
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || (await game.status()) !== '0,00 Sekunden', Patience));
    assert.ok(sameBox((await game.field()).boundsOf('R'), squareAt({ x: 0, y: 0 })),
        'the held button dragged the square after the box');
});

// A browser older than Uint8Array.fromBase64 (Chromium 140, Firefox 133, Safari 18.2): the page
// decodes its WebAssembly itself.
test('a browser without its own base64 decoder plays all the same', {
    skip: engine === 'webkit' && "WebKit's driver runs no script ahead of the page's own",
}, async () => {
    if (game)
        await game.page.close();
    game = await Game.open(browser, server.url, { before: () => { delete Uint8Array.fromBase64; } });
    assert.equal(await game.page.evaluate(() => typeof Uint8Array.fromBase64), 'undefined');
    assert.equal(game.first.count('R'), SquareSize * SquareSize);
    assert.equal(await game.status(), '0,00 Sekunden');
    await game.moveTo(FieldSize / 2, 10);
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.status()) !== '0,00 Sekunden', Patience), 'the clock did not start');
});

// A failure in the page's scripts, as the browser reports an uncaught one, a moment later.
const failInPage = () => {
    setTimeout(() => window.dispatchEvent(new ErrorEvent('error', { message: 'Probe eines Fehlers' })), 50);
};

// Browsers that do not show the box as a modal dialog, as the page is made to meet them.
const modalRefused = [
    ['showModal is missing', () => { delete HTMLDialogElement.prototype.showModal; }],
    ['showModal throws', () => {
        HTMLDialogElement.prototype.showModal = () => { throw new DOMException('Kein modales Fenster', 'InvalidStateError'); };
    }],
];

for (const [name, refuse] of modalRefused) {
    test(`${name}: both boxes show all the same, the field takes nothing while one is up, and play goes on`, async () => {
        const { page } = await freshGame();
        await page.evaluate(refuse);
        await game.touchABlock();
        const box = await game.box();
        assert.equal(box.caption, 'Ende');
        const [line, time] = box.text.split('\n');
        assert.equal(line, 'Schade, Du hast ein blaues Rechteck berührt.');
        assert.match(time, /^Deine Zeit: \d+,\d\d Sekunden$/);
        assert.equal(await game.status(), time.replace('Deine Zeit: ', ''));
        await assertFieldTakesNothingBehindTheBox(['left', 'right']);
        assert.ok(await game.roundEnded(), 'the box went');
        assert.ok(await game.dismissBox('Enter'), 'the box stayed');
        const fresh = await game.field();

        // A failure of the page: the error box, shown the same way, keeps presses off the field too.
        await page.evaluate(failInPage);
        assert.ok(await waitUntil(async () => (await game.box())?.caption === 'Quaderflucht', Patience), 'no error box');
        assert.match((await game.box()).text, /Probe eines Fehlers/);
        await game.moveTo(FieldSize / 2, 10);
        await game.down('right');
        await game.up('right');
        await sleep(300);
        assert.equal(await game.status(), '0,00 Sekunden', 'a press behind the error box started the round');
        assert.ok((await game.field()).equals(fresh));
        await page.keyboard.press('Escape');
        assert.ok(await waitUntil(async () => !(await game.roundEnded()), Patience), 'the error box stayed');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'img', 'the keyboard went with the box');
        await game.down('right');
        await game.up('right');
        assert.ok(await waitUntil(async () => (await game.roundEnded()) || (await game.status()) !== '0,00 Sekunden', Patience),
            'play did not go on');
    });
}

// While the browser's alert is up the page gets no input at all: no input is tried then (a driver
// waits for the page to take it).
test('with no dialog at all the browser\'s alert tells of the touch and of a failure, and play goes on', async () => {
    const { page } = await freshGame();
    await page.evaluate(() => {
        delete HTMLDialogElement.prototype.showModal;
        delete HTMLDialogElement.prototype.show;
    });
    const { grab, touch } = Game.grabAndTouch(await game.field());
    await game.moveTo(grab.x, grab.y);
    await game.down('left');
    await game.moveTo(touch.x, touch.y); // the next tick finds the touch
    const [caption, , line, time] = (await game.alertText() ?? 'no alert').split('\n');
    assert.equal(caption, 'Ende');
    assert.equal(line, 'Schade, Du hast ein blaues Rechteck berührt.');
    assert.match(time, /^Deine Zeit: \d+,\d\d Sekunden$/);
    await game.acceptAlert();
    await game.up('left');
    assert.ok(await waitUntil(() => game.freshRoundShown(), Patience), 'no fresh round');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'img');

    await page.evaluate(failInPage);
    assert.match(await game.alertText() ?? 'no alert', /^Quaderflucht\n\n.*Probe eines Fehlers/);
    await game.acceptAlert();
    await game.moveTo(FieldSize / 2, 10);
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.status()) !== '0,00 Sekunden', Patience), 'play did not go on');
});

test('a box that cannot be shown in any way still lays out the next round, the error box tells why, and play goes on', async () => {
    const { page } = await freshGame();
    await page.evaluate(() => {
        const box = document.getElementById('box');
        box.showModal = box.show = () => { throw new Error('Das Fenster ließ sich nicht zeigen'); };
        window.alert = () => { throw new Error('Kein Hinweis möglich'); };
    });
    await game.touchABlock();
    const box = await game.box();
    assert.equal(box.caption, 'Quaderflucht');
    assert.match(box.text, /Kein Hinweis möglich/);
    assert.equal(await game.status(), '0,00 Sekunden', 'no fresh round behind the error box');
    const fresh = await game.field();
    assert.ok(sameBox(fresh.boundsOf('R'), squareAt({ x: 0, y: 0 })));
    await page.keyboard.press('Enter');
    assert.ok(await waitUntil(async () => !(await game.roundEnded()), Patience), 'the error box stayed');
    await game.moveTo(FieldSize / 2, 10);
    await game.down('right');
    await game.up('right');
    assert.ok(await waitUntil(async () => (await game.roundEnded()) || (await game.status()) !== '0,00 Sekunden', Patience),
        'play did not go on');
    assert.deepEqual(await game.pageFailures(), []);
});

// axe-core's rules of impact "serious" or "critical" that the page breaks, where.
async function seriousViolations(page)
{
    return page.evaluate(async () => {
        const { violations } = await axe.run(document);
        return violations.filter((each) => each.impact === 'serious' || each.impact === 'critical')
            .map((each) => `${each.id}: ${each.nodes.map((node) => node.target.join(' ')).join(', ')}`);
    });
}

test('accessible: the field has a name, the box\'s text is its description, the keyboard comes back to the page, axe finds nothing serious', async () => {
    const { page } = await freshGame();
    // Run as the driver's script: the page's policy lets no script of another run.
    await runScript(page, fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8'));
    assert.deepEqual(await seriousViolations(page), []);
    assert.deepEqual(await page.$eval('#img', (field) => [field.getAttribute('role'), field.getAttribute('aria-label')]),
        ['img', 'Spielfeld']);
    await game.touchABlock();
    assert.deepEqual(await seriousViolations(page), []);
    const described = await page.evaluate(() => {
        const box = document.querySelector('dialog[open]');
        const description = box.getAttribute('aria-describedby').split(' ')
            .map((id) => document.getElementById(id).textContent).join(' ');
        return { description, keyboardIn: box.contains(document.activeElement) };
    });
    const { text } = await game.box();
    assert.equal(described.description.replace(/\s+/g, ' '), text.replace(/\s+/g, ' '));
    assert.ok(described.keyboardIn, 'the keyboard is not with the box');
    assert.ok(await game.dismissBox('Enter'), 'the box stayed');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'img', 'the keyboard went with the box');
});
