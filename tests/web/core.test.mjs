// The page's core as the browser starts it, in node: the WebAssembly out of the built page with
// emscripten's loader and the page's imports (web/page_imports.js), served by a page that records
// what the game asks of it. A core that imports what the page does not give fails to start here,
// as it would in every browser; and the pace the core asks of the page is the game's.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { BlockCount, FieldSize, SquareSize, TickInterval } from './game_rules.mjs';

const site = process.env.QUADERFLUCHT_WEB_SITE;
if (!site)
    throw new Error('QUADERFLUCHT_WEB_SITE names no site (tools/web-build)');
const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
const wasmBinary = Buffer.from(/<script type="application\/octet-stream" id="core">([^<]*)<\/script>/.exec(html)[1], 'base64');
const { default: createQuaderflucht } = await import(pathToFileURL(path.join(site, '../web/quaderflucht.mjs')));

// A page that keeps the field as a list of rectangles with their colours, and each other call.
function recordingPage()
{
    const page = {
        brush: '', rects: [], calls: [], boxes: [],
        setBrush: (red, green, blue) => { page.brush = `${red},${green},${blue}`; },
        fillRect: (left, top, width, height) => page.rects.push({ color: page.brush, left, top, width, height }),
        setStatusText: (text) => page.calls.push(`status ${text}`),
        setMover: (enabled, interval) => page.calls.push(`mover ${enabled} ${interval}`),
        setMoveCursor: (move) => page.calls.push(`cursor ${move}`),
        endCapture: () => false,
        messageBox: (text, caption) => new Promise((resolve) => page.boxes.push({ text, caption, dismiss: resolve })),
        separators: () => ({ decimal: ',', grouping: '.' }),
    };
    return page;
}

function started()
{
    const page = recordingPage();
    const core = { page, wasmBinary };
    createQuaderflucht(core);
    core._qfStart();
    return { core, page };
}

const blue = '0,0,255';
const blocksDrawn = (page) => page.rects.filter((rect) => rect.color === blue);

test('the built core starts with the page\'s imports, none missing, and draws the first round', () => {
    const { page } = started();
    assert.equal(blocksDrawn(page).length, BlockCount);
    assert.deepEqual(page.calls, ['status 0,00 Sekunden']);
});

test('a press starts the timer at the game\'s tick interval; the box waits inside the tick and the next round follows', async () => {
    const { core, page } = started();
    const [block] = blocksDrawn(page);
    const half = Math.floor(SquareSize / 2);
    core._qfMouseMove(half, half); // over the square, at its middle
    core._qfMouseDown(half, half);
    assert.deepEqual(page.calls.slice(1), ['cursor true', `mover true ${TickInterval}`]);
    const corner = (middle) => Math.min(Math.max(middle - half, 1), FieldSize - 1 - SquareSize);
    core._qfMouseMove(corner(block.left + block.width / 2) + half, corner(block.top + block.height / 2) + half);
    core._qfMouseUp();
    page.calls.length = 0;
    core._qfTick(); // the square lies on the block: the round ends, and the box waits
    assert.equal(page.boxes.length, 1);
    assert.equal(page.boxes[0].caption, 'Ende');
    assert.match(page.boxes[0].text, /^Schade, Du hast ein blaues Rechteck berührt\.\r\nDeine Zeit: \d+,\d\d Sekunden$/);
    assert.equal(page.calls[0], `mover false ${TickInterval}`);
    page.rects.length = 0;
    page.boxes[0].dismiss();
    await new Promise((resolve) => setTimeout(resolve));
    assert.equal(page.calls.at(-1), 'status 0,00 Sekunden', 'no next round');
    assert.equal(blocksDrawn(page).length, BlockCount);
    assert.deepEqual(page.rects.filter((rect) => rect.color === '255,0,0'), [{ color: '255,0,0', left: 0, top: 0, width: SquareSize, height: SquareSize }]);
});
