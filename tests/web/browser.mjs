// A browser (headless Chromium, Firefox, or WebKit) with a page of the game served from a folder on
// 127.0.0.1, and what a player sees read back from outside: the field's pixels, the status line, the boxes.
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { FieldSize, SquareSize } from './game_rules.mjs';
import { fieldPixel } from '../../web/field_pixels.js';
import { launchWebKit } from './webkit.mjs';

export { FieldSize };

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
};

// A static server for one folder, as any web server serves the site; headers go with every file.
// A page goes out with its own Content-Security-Policy (its <meta> tag) once more, as a report-only
// header that has the browser report each violation here: violations gathers them, in every engine
// and from the page's first byte on (assertNoPolicyViolations).
export async function serve(folder, headers = {})
{
    const violations = [];
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        if (request.method === 'POST' && name === '/policy-violation') {
            let body = '';
            request.on('data', (data) => { body += data; });
            request.on('end', () => {
                const report = JSON.parse(body)['csp-report'] ?? {};
                violations.push(`refused by ${report['effective-directive'] ?? report['violated-directive']}: ${report['blocked-uri']}`);
                response.writeHead(204).end();
            });
            return;
        }
        const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
        if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            response.writeHead(404).end();
            return;
        }
        const type = path.extname(file);
        const policy = type === '.html' ? reportingPolicy(fs.readFileSync(file, 'utf8')) : {};
        response.writeHead(200, { ...headers, ...policy, 'Content-Type': types[type] ?? 'application/octet-stream' });
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { url: `http://127.0.0.1:${server.address().port}/`, violations, close: () => server.close() };
}

function reportingPolicy(page)
{
    const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page)?.[1];
    return policy ? { 'Content-Security-Policy-Report-Only': `${policy}; report-uri /policy-violation` } : {};
}

// Fails on any violation of the page's policy that a server has heard of.
export function assertNoPolicyViolations(server)
{
    if (server)
        assert.deepEqual(server.violations, [], 'the page\'s Content-Security-Policy refused something');
}

// Runs a script's text in the page, outside the page's policy, as a driver runs any script.
export function runScript(page, source)
{
    return page.runScript ? page.runScript(source) : page.evaluate(source);
}

// The browser engines the scenarios run in; QUADERFLUCHT_WEB_ENGINE picks one (Chromium unless set).
export const Engines = ['chromium', 'firefox', 'webkit'];
export const engine = process.env.QUADERFLUCHT_WEB_ENGINE ?? 'chromium';
if (!Engines.includes(engine))
    throw new Error(`QUADERFLUCHT_WEB_ENGINE: ${engine} is none of ${Engines.join(', ')}`);

// The browser of the chosen engine, its language set as a player's would be: Chromium's and
// Firefox's own setting, WebKit's from the environment (a locale name such as fr_FR.UTF-8, which
// webkitLocale makes of a language tag). scale is the display's, for WebKit, which cannot set it per page.
export async function launch(language = 'de-DE', { scale = 1 } = {})
{
    if (engine === 'webkit')
        return launchWebKit({ language: webkitLocale(language), scale });
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `quaderflucht-${engine}-`));
    const browser = await puppeteer.launch(engine === 'firefox' ? {
        browser: 'firefox',
        executablePath: process.env.QUADERFLUCHT_FIREFOX ?? '/usr/bin/firefox-esr',
        headless: true,
        userDataDir: profile,
        extraPrefsFirefox: { 'intl.accept_languages': language },
    } : {
        // Chromium started by root needs --no-sandbox, and only then is its sandbox turned off; the
        // closed network wants no background connections.
        executablePath: process.env.QUADERFLUCHT_CHROMIUM ?? '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-quic',
            '--no-first-run', '--disable-sync', '--disable-background-networking', '--disable-component-update',
            `--accept-lang=${language}`],
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// The environment's locale name for a language tag: de-DE gives de_DE.UTF-8; a name that is no tag
// ("C", "POSIX", "") stays as it is.
function webkitLocale(language)
{
    const match = /^([a-z]{2,3})-([A-Z]{2})$/.exec(language);
    return match ? `${match[1]}_${match[2]}.UTF-8` : language;
}

export function site()
{
    const folder = process.env.QUADERFLUCHT_WEB_SITE;
    if (!folder)
        throw new Error('QUADERFLUCHT_WEB_SITE names the built site (tools/web-build)');
    return path.resolve(folder);
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitUntil(condition, timeout = 10000)
{
    const end = Date.now() + timeout;
    for (;;) {
        if (await condition())
            return true;
        if (Date.now() > end)
            return false;
        await sleep(20);
    }
}

// The field as one letter a pixel, row by row: K black, R red, B blue, ? anything else. The backing
// store may hold a field pixel in several device pixels, a block whose edges are rounded to device
// pixels: every device pixel of the block is read, and a block that is not one colour reads '?'.
export async function field(page)
{
    const text = await page.evaluate((size) => {
        const canvas = document.getElementById('img');
        const edge = (x) => Math.round((x * canvas.width) / size);
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const letter = (offset) => {
            const [r, g, b] = [data[offset], data[offset + 1], data[offset + 2]];
            if (r === 0 && g === 0 && b === 0)
                return 'K';
            if (r === 255 && g === 0 && b === 0)
                return 'R';
            if (r === 0 && g === 0 && b === 255)
                return 'B';
            return '?';
        };
        let out = '';
        for (let y = 0; y < size; ++y)
            for (let x = 0; x < size; ++x) {
                let seen = null;
                for (let row = edge(y); row < edge(y + 1); ++row)
                    for (let column = edge(x); column < edge(x + 1); ++column) {
                        const one = letter((row * canvas.width + column) * 4);
                        seen = seen === null || seen === one ? one : '?';
                    }
                out += seen;
            }
        return out;
    }, FieldSize);
    return new Picture(text);
}

export class Picture
{
    constructor(text) { this.text = text; }
    at(x, y) { return this.text[y * FieldSize + x]; }
    equals(other) { return this.text === other.text; }
    count(letter) { return this.text.split(letter).length - 1; }

    // Smallest box around every pixel of a colour: {left, top, right, bottom} inclusive, or null.
    boundsOf(letter)
    {
        let box = null;
        for (let y = 0; y < FieldSize; ++y)
            for (let x = 0; x < FieldSize; ++x)
                if (this.at(x, y) === letter) {
                    box ??= { left: x, top: y, right: x, bottom: y };
                    box.left = Math.min(box.left, x);
                    box.right = Math.max(box.right, x);
                    box.top = Math.min(box.top, y);
                    box.bottom = Math.max(box.bottom, y);
                }
        return box;
    }

    // Bounding boxes of the connected areas of a colour: overlapping blocks show as one area.
    areasOf(letter)
    {
        const seen = new Uint8Array(FieldSize * FieldSize);
        const areas = [];
        for (let start = 0; start < seen.length; ++start) {
            if (seen[start] || this.text[start] !== letter)
                continue;
            const box = { left: FieldSize, top: FieldSize, right: -1, bottom: -1 };
            const stack = [start];
            seen[start] = 1;
            while (stack.length) {
                const at = stack.pop();
                const x = at % FieldSize, y = Math.floor(at / FieldSize);
                Object.assign(box, { left: Math.min(box.left, x), right: Math.max(box.right, x),
                    top: Math.min(box.top, y), bottom: Math.max(box.bottom, y) });
                for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
                    const next = ny * FieldSize + nx;
                    if (nx >= 0 && ny >= 0 && nx < FieldSize && ny < FieldSize && !seen[next] && this.text[next] === letter) {
                        seen[next] = 1;
                        stack.push(next);
                    }
                }
            }
            areas.push(box);
        }
        return areas;
    }
}

export function squareAt(corner)
{
    return { left: corner.x, top: corner.y, right: corner.x + SquareSize - 1, bottom: corner.y + SquareSize - 1 };
}

export const statusText = (page) => page.$eval('#panel', (panel) => panel.textContent);

// The box that is open now, as the player reads it, or null.
export function openBox(page)
{
    return page.evaluate(() => {
        const box = [...document.querySelectorAll('dialog')].find((each) => each.open);
        if (!box)
            return null;
        // The text's lines as laid out: character by character, a new line where one sits lower.
        // (WebKit's innerText joins the lines of a pre-line paragraph with a space.)
        const lines = [];
        let lineTop = -Infinity;
        const text = box.querySelector('p').firstChild ?? { length: 0 };
        for (let at = 0; at < text.length; ++at) {
            const range = document.createRange();
            range.setStart(text, at);
            range.setEnd(text, at + 1);
            const shown = [...range.getClientRects()].find((rect) => rect.width > 0);
            if (!shown)
                continue;
            if (shown.top > lineTop + shown.height / 2) {
                lines.push('');
                lineTop = shown.top;
            }
            lines[lines.length - 1] += text.data[at];
        }
        return { caption: box.querySelector('.caption').innerText, text: lines.map((line) => line.trim()).join('\n'),
            buttons: [...box.querySelectorAll('button')].map((button) => button.innerText) };
    });
}

// Where a field pixel is on the page, in CSS pixels: a whole point that the page takes for that
// pixel, the one nearest its middle. No engine's input keeps a fraction of a CSS pixel as it is sent:
// Chromium's mouse events cut it down, puppeteer rounds a finger's points and Firefox's driver every
// point, WebKit's driver cuts it down. A whole point reaches the page unchanged in each. On a screen
// of, say, 1.13 CSS pixels a field pixel, the middle rounded either way can lie in the pixel before
// or after, and the page's own rule (web/field_pixels.js) says which whole point lies in which
// (e2e_input.test.mjs checks what each engine delivers).
export async function pagePoint(page, x, y)
{
    // evaluate, not $eval: over Firefox's driver an element's handle costs tens of milliseconds.
    const area = await page.evaluate(() => {
        const canvas = document.getElementById('img');
        const r = canvas.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height, devicePixels: canvas.width };
    });
    const whole = (start, length, at) => {
        const near = Math.round(start + ((at + 0.5) * length) / FieldSize);
        for (const point of [near, near - 1, near + 1])
            if (fieldPixel(((point - start) * area.devicePixels) / length, area.devicePixels, FieldSize) === at)
                return point;
        throw new Error(`no whole CSS pixel lies on field pixel ${at}`);
    };
    return { x: whole(area.left, area.width, x), y: whole(area.top, area.height, y) };
}
