// What the engine's mouse and finger deliver to the page: for each field pixel along the field's
// diagonal and just beside the field, the point the scenarios hand over (browser.mjs pagePoint) is
// sent, the page's event is caught as it arrives, and the field pixel the page makes of its clientX
// and clientY (by the page's own rule) must be the one aimed at. A driver that rounds or shifts its
// points otherwise fails here, before any scenario of the game lands a pixel off. The screens are the
// scenarios' own: the desktop window at 1 and 2 device pixels a CSS pixel, and the phones, whose
// field pixels are about 1.3 and 1.13 CSS pixels wide.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { fieldPixel } from '../../web/field_pixels.js';
import { FieldSize, engine, launch, pagePoint, serve, site } from './browser.mjs';
import { Game, Phones, webkitTouch } from './game.mjs';

let server;
before(async () => { server = await serve(site()); });
after(() => server?.close());

const screens = [
    { name: 'a desktop window', width: 500, height: 480, scale: 1, kinds: ['mouse'] },
    { name: 'a desktop window at 2 device pixels a CSS pixel', width: 500, height: 480, scale: 2, kinds: ['mouse'] },
    ...Phones.map((phone) => ({ ...phone, name: `a phone ${phone.name}`, kinds: ['touch', 'mouse'] })),
];

// From here on the page records each event it would read for this kind of input (mouse events for
// the mouse, a finger's pointer events) with the field's place at that moment, and keeps every
// pointer event from the game, whose round would otherwise start under the finger.
function recordInput(page, kind)
{
    return page.evaluate((kind) => {
        window.received = [];
        const canvas = document.getElementById('img');
        const reads = (event) => (kind === 'mouse' ? event.type.startsWith('mouse')
            : event.type.startsWith('pointer') && event.pointerType !== 'mouse');
        for (const type of ['mousedown', 'mousemove', 'mouseup', 'pointerdown', 'pointermove', 'pointerup', 'pointercancel'])
            window.addEventListener(type, (event) => {
                event.stopImmediatePropagation();
                if (!reads(event) || event.type.endsWith('up') || event.type === 'pointercancel')
                    return;
                const area = canvas.getBoundingClientRect();
                window.received.push({ type: event.type, x: event.clientX, y: event.clientY,
                    left: area.left, top: area.top, width: area.width, devicePixels: canvas.width });
            }, { capture: true });
    }, kind);
}

// The field pixels aimed at: the whole diagonal, and the pixels just left and right of the field
// where the screen has room for them.
async function targets(page, width)
{
    const all = Array.from({ length: FieldSize }, (_, at) => ({ x: at, y: at }));
    for (const x of [-1, FieldSize]) {
        const point = await pagePoint(page, x, FieldSize / 2);
        if (point.x >= 0 && point.x < width)
            all.push({ x, y: FieldSize / 2 });
    }
    return all;
}

// Whether the page has received event number `at` within two seconds, asked in the page itself:
// a finger's moves may wait for the next frame.
function eventArrived(at)
{
    return new Promise((resolve) => {
        const end = performance.now() + 2000;
        const check = () => {
            if (window.received.length > at || performance.now() > end)
                resolve(window.received.length > at);
            else
                setTimeout(check, 1);
        };
        check();
    });
}

const pixelOf = (event, offset, start) =>
    fieldPixel(((offset - start) * event.devicePixels) / event.width, event.devicePixels, FieldSize);

for (const { name, width, height, scale, kinds } of screens)
    for (const kind of kinds)
        test(`on ${name} (${width} x ${height}, ${scale} device pixels a CSS pixel) the ${kind === 'touch' ? 'finger' : kind} lands on the field pixel aimed at`,
            { skip: kind === 'touch' && engine === 'webkit' && webkitTouch }, async () => {
                const browser = await launch('de-DE', { scale });
                try {
                    const { page } = await Game.open(browser, server.url, { width, height, scale, touch: kind === 'touch' });
                    await recordInput(page, kind);
                    const aims = await targets(page, width);
                    const sent = [];
                    for (const [at, aim] of aims.entries()) {
                        const point = await pagePoint(page, aim.x, aim.y);
                        sent.push(point);
                        if (kind === 'mouse')
                            await page.mouse.move(point.x, point.y);
                        else if (at === 0)
                            await page.touchscreen.touchStart(point.x, point.y);
                        else
                            await page.touchscreen.touchMove(point.x, point.y);
                        // One event a point: the next move is not sent before this one has arrived.
                        const arrived = await page.evaluate(eventArrived, at);
                        assert.ok(arrived, `no event for the point ${JSON.stringify(point)} (field pixel ${JSON.stringify(aim)})`);
                    }
                    if (kind === 'touch')
                        await page.touchscreen.touchEnd();
                    const received = await page.evaluate(() => window.received);
                    const misses = [];
                    for (const [at, event] of received.entries()) {
                        const landed = { x: pixelOf(event, event.x, event.left), y: pixelOf(event, event.y, event.top) };
                        if (landed.x !== aims[at].x || landed.y !== aims[at].y)
                            misses.push({ aim: aims[at], sent: sent[at], received: { x: event.x, y: event.y }, landed });
                    }
                    assert.deepEqual(misses, [], `of ${aims.length} points, these landed elsewhere`);
                } finally {
                    await browser.close();
                }
            });
