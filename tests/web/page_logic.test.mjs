// The page's own logic, without a browser: which pointer events reach the game, where a point of
// the canvas lies on the field and the separators a language writes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { Delivery, isOverField } from '../../web/delivery.js';
import { deviceEdge, fieldPixel } from '../../web/field_pixels.js';
import { separatorsFor } from '../../web/separators.js';

const left = 0, middle = 1, right = 2;

function recorded()
{
    const calls = [];
    const delivery = new Delivery({
        down: (x, y) => calls.push(`down ${x},${y}`),
        move: (x, y) => calls.push(`move ${x},${y}`),
        up: () => calls.push('up'),
    });
    return { delivery, calls };
}

test('a left press captures: moves, presses and releases anywhere arrive until the left release', () => {
    const { delivery, calls } = recorded();
    assert.equal(delivery.press(left, 10, 20, true), true);
    delivery.move(-60, 400, false);
    assert.equal(delivery.press(right, -60, 400, false), false, 'a second button takes no capture of its own');
    assert.equal(delivery.release(right, -60, 400, false), false, 'the right release keeps the capture');
    assert.equal(delivery.release(left, -60, 400, false), true);
    delivery.move(-50, 400, false); // no longer captured
    assert.deepEqual(calls, ['down 10,20', 'move -60,400', 'down -60,400', 'up', 'up']);
});

test('right and middle do not capture: outside the field nothing of them arrives', () => {
    for (const button of [right, middle]) {
        const { delivery, calls } = recorded();
        assert.equal(delivery.press(button, 10, 20, true), false);
        delivery.move(-5, 20, false);
        delivery.release(button, -5, 20, false);
        delivery.move(30, 40, true);
        delivery.release(button, 30, 40, true);
        assert.deepEqual(calls, ['down 10,20', 'move 30,40', 'up'], `button ${button}`);
    }
});

test('presses outside the field, and buttons beyond the middle one, do not reach the game', () => {
    const { delivery, calls } = recorded();
    assert.equal(delivery.press(left, 310, 20, false), false);
    delivery.release(left, 310, 20, false);
    assert.equal(delivery.press(3, 10, 20, true), false); // the back button
    delivery.release(4, 10, 20, true);
    assert.deepEqual(calls, []);
});

test('a double click arrives as press, release, press, release', () => {
    const { delivery, calls } = recorded();
    for (let click = 0; click < 2; ++click) {
        delivery.press(left, 5, 6, true);
        delivery.release(left, 5, 6, true);
    }
    assert.deepEqual(calls, ['down 5,6', 'up', 'down 5,6', 'up']);
});

test('while the game waits for its box nothing arrives; ending the capture tells whether a left hold was on', () => {
    const { delivery, calls } = recorded();
    delivery.press(left, 10, 20, true);
    delivery.waiting = true;
    assert.equal(delivery.endCapture(), true);
    delivery.move(50, 50, true);
    delivery.press(right, 50, 50, true);
    delivery.release(left, 50, 50, true);
    delivery.waiting = false;
    assert.equal(delivery.endCapture(), false, 'no hold left to end');
    delivery.move(-1, 50, false); // the capture is gone with the box
    assert.deepEqual(calls, ['down 10,20']);
});

// A field of 300 pixels drawn over 300, 900 (whole blocks), 450, 721 and 1170 device pixels (blocks
// of two sizes), and over fewer device pixels than field pixels.
test('each field pixel is a block of whole device pixels, and a point maps to the field pixel drawn under it', () => {
    for (const devicePixels of [300, 900, 450, 721, 1170, 677, 200]) {
        let drawnAt = -10; // the field pixel whose block holds the device pixel, as the page draws
        for (let device = -Math.ceil(devicePixels / 100); device < devicePixels + 9; ++device) {
            while (deviceEdge(drawnAt + 1, devicePixels, 300) <= device)
                ++drawnAt;
            for (const within of [0, 0.5, 0.999])
                assert.equal(fieldPixel(device + within, devicePixels, 300), drawnAt, `${device + within} of ${devicePixels}`);
        }
    }
    assert.deepEqual([0, 1, 2, 3, 299, 300].map((x) => deviceEdge(x, 1170, 300)), [0, 4, 8, 12, 1166, 1170]);
    assert.deepEqual([0, 1, 2, 3, 300].map((x) => deviceEdge(x, 450, 300)), [0, 2, 3, 5, 450]);
    assert.deepEqual([[-0.1, 300, -1], [-60, 300, -60], [0, 900, 0], [2.9, 900, 0], [3, 900, 1], [899.9, 900, 299], [900, 900, 300]]
        .map(([offset, size]) => fieldPixel(offset, size, 300)), [-1, -60, 0, 0, 1, 299, 300]);
    assert.equal(isOverField(0, 299, 300), true);
    assert.equal(isOverField(300, 0, 300), false);
    assert.equal(isOverField(0, -1, 300), false);
});

test('separators as each language writes numbers', () => {
    const cases = [
        ['de-DE', ',', '.'],
        ['en-US', '.', ','],
        ['de-CH', '.', "'"],
        ['fr-FR', ',', '\u202f'],
        ['es-ES', ',', '.'], // groups only from five digits on: the example number has seven
        ['hi-IN', '.', ','],
    ];
    for (const [language, decimal, grouping] of cases)
        assert.deepEqual(separatorsFor(language), { decimal, grouping }, language);
});

// The browser's default formatting follows the environment, as node's does: each run below has a
// different default, so a fallback to fixed characters cannot pass.
test('a language that cannot be formatted gets the default separators, whatever the default is', () => {
    const odd = ['C', 'POSIX', '', 'de_DE', 'en-', '1234', null, undefined];
    const script = `import { separatorsFor } from './separators.js';
        console.log(JSON.stringify(${JSON.stringify(odd)}.map((language) => separatorsFor(language ?? undefined))));`;
    const defaults = [
        ['de_DE.UTF-8', ',', '.'],
        ['en_US.UTF-8', '.', ','],
        ['fr_FR.UTF-8', ',', '\u202f'],
    ];
    const { LC_ALL, LC_MESSAGES, LANGUAGE, ...environment } = process.env; // only LANG names the default
    for (const [language, decimal, grouping] of defaults) {
        const run = spawnSync(process.execPath, ['--input-type=module', '-e', script], {
            cwd: fileURLToPath(new URL('../../web/', import.meta.url)),
            env: { ...environment, LANG: language },
            encoding: 'utf8',
        });
        assert.equal(run.status, 0, run.stderr);
        assert.deepEqual(JSON.parse(run.stdout), odd.map(() => ({ decimal, grouping })), language);
    }
});
