// WebKit as Debian ships it for tests: WebKitGTK's MiniBrowser on the private X display that the
// suite runs on (DISPLAY, from tools/x-display), driven by WebKitWebDriver over the WebDriver HTTP
// protocol. A browser here offers the few calls of a puppeteer page that the scenarios use, so one
// scenario runs in every engine.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';

const MiniBrowser = process.env.QUADERFLUCHT_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const buttons = { left: 0, middle: 1, right: 2 };
const keys = { Enter: '\uE007', Escape: '\uE00C', Space: ' ' };

function freePort()
{
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.once('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

async function request(base, method, path, body)
{
    const response = await fetch(`${base}${path}`, {
        method,
        headers: { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) {
        const failure = new Error(`${method} ${path}: ${value.error}: ${value.message}`);
        failure.code = value.error;
        throw failure;
    }
    return value;
}

// The browser takes its language from the C library's locale, which must exist: the tests' own
// locales, built with the desktop's tests (tests/locales) and named by LOCPATH, whatever the machine
// has. A locale name that is missing there fails rather than leaving the browser in English.
function localeFolder(name)
{
    const folder = process.env.LOCPATH;
    if (!folder)
        throw new Error('LOCPATH names the tests\' locales (tests/locales)');
    if (/^[a-z]{2,3}_[A-Z]{2}\.UTF-8$/.test(name) && !fs.existsSync(path.join(folder, name)))
        throw new Error(`the locale ${name} is not among the tests' locales in ${folder}`);
    return folder;
}

// language: the environment's, as a player's desktop sets it (the browser takes its language from
// LANG); scale: the display's scale (GDK_SCALE), whole numbers only.
export async function launchWebKit({ language, scale = 1 })
{
    const locales = localeFolder(language);
    if (!process.env.DISPLAY)
        throw new Error('WebKit needs an X display: run the suite under tools/x-display');
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
        env: { ...process.env, LOCPATH: locales, LANG: language, LANGUAGE: '',
            LC_ALL: '', GDK_SCALE: String(scale) },
        stdio: 'ignore',
    });
    const base = `http://127.0.0.1:${port}`;
    const ready = async () => {
        try {
            return (await request(base, 'GET', '/status')).ready;
        } catch {
            return false;
        }
    };
    for (let attempt = 0; !(await ready()); ++attempt) {
        if (attempt === 100) {
            driver.kill();
            throw new Error('WebKitWebDriver did not start');
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    // A run that ends without closing the browser leaves no driver behind.
    const stop = () => driver.kill();
    process.once('exit', stop);
    return {
        // WebKitWebDriver drives one browser at a time: each page is a session of its own.
        newPage: () => WebKitPage.open(base),
        close: async () => {
            process.off('exit', stop);
            stop();
        },
    };
}

export class WebKitPage
{
    static async open(base)
    {
        const session = await request(base, 'POST', '/session', { capabilities: { alwaysMatch: {
            'webkitgtk:browserOptions': { binary: MiniBrowser, args: ['--automation'] },
            // The scenarios read and accept the browser's own alert themselves.
            unhandledPromptBehavior: 'ignore',
        } } });
        return new WebKitPage(base, session.sessionId);
    }

    constructor(base, session)
    {
        this.call = (method, path, body) => request(base, method, `/session/${session}${path}`, body);
        this.mouse = {
            move: (x, y) => this.pointer('mouse', 'mouse', [{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' }]),
            down: ({ button = 'left' } = {}) => this.pointer('mouse', 'mouse', [{ type: 'pointerDown', button: buttons[button] }]),
            up: ({ button = 'left' } = {}) => this.pointer('mouse', 'mouse', [{ type: 'pointerUp', button: buttons[button] }]),
        };
        this.keyboard = {
            press: (key) => this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
                { type: 'keyDown', value: keys[key] ?? key }, { type: 'keyUp', value: keys[key] ?? key }] }] }),
        };
        const finger = (steps) => this.pointer('finger', 'touch', steps);
        this.touchscreen = {
            touchStart: (x, y) => finger([{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' },
                { type: 'pointerDown', button: 0 }]),
            touchMove: (x, y) => finger([{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' }]),
            touchEnd: () => finger([{ type: 'pointerUp', button: 0 }]),
        };
    }

    pointer(id, pointerType, steps)
    {
        return this.call('POST', '/actions', { actions: [{ type: 'pointer', id, parameters: { pointerType }, actions: steps }] });
    }

    // The window sized so that the page's viewport is width x height: the browser's own bar takes
    // the rest.
    async setViewport({ width, height })
    {
        await this.call('POST', '/window/rect', { width, height });
        const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
        await this.call('POST', '/window/rect', { width: 2 * width - inner[0], height: 2 * height - inner[1] });
    }

    // Failures of the page's scripts, and what its Content-Security-Policy refuses, are gathered in
    // the page from its load on (what it refuses as it loads, only a server can hear: browser.mjs).
    async goto(url)
    {
        await this.call('POST', '/url', { url });
        await this.evaluate(() => {
            window.pageFailures = [];
            window.addEventListener('error', (event) => window.pageFailures.push(String(event.error ?? event.message)));
            window.addEventListener('unhandledrejection', (event) => window.pageFailures.push(String(event.reason)));
            window.addEventListener('securitypolicyviolation', (event) =>
                window.pageFailures.push(`refused by ${event.effectiveDirective}: ${event.blockedURI}`));
        });
    }

    // Runs a script's text in the page, as the driver runs any script: the page's policy does not
    // apply to it.
    runScript(source) { return this.call('POST', '/execute/sync', { script: source, args: [] }); }
    pageFailures() { return this.evaluate(() => window.pageFailures); }

    // Runs a function in the page with values that survive JSON, as puppeteer's evaluate does.
    evaluate(action, ...values)
    {
        return this.call('POST', '/execute/sync', { script: `return (${action})(...arguments);`, args: values });
    }
    $eval(selector, action, ...values)
    {
        return this.call('POST', '/execute/sync', {
            script: `const [selector, ...values] = arguments; return (${action})(document.querySelector(selector), ...values);`,
            args: [selector, ...values],
        });
    }
    title() { return this.call('GET', '/title'); }

    // A left click in the middle of an element, with the mouse as a player clicks.
    async click(selector)
    {
        const middle = await this.$eval(selector, (element) => {
            const r = element.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        });
        await this.mouse.move(...middle);
        await this.mouse.down();
        await this.mouse.up();
    }

    // The viewport as the screen shows it, a PNG in base64.
    screenshot() { return this.call('GET', '/screenshot'); }

    // The text of the browser's own alert, or null when none is open.
    async alertText()
    {
        try {
            return await this.call('GET', '/alert/text');
        } catch (failure) {
            if (failure.code === 'no such alert')
                return null;
            throw failure;
        }
    }
    acceptAlert() { return this.call('POST', '/alert/accept', {}); }

    close() { return this.call('DELETE', ''); }
}
