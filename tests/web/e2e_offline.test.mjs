// The page as an installed app: installable as Chromium judges it, and after one visit it opens and
// plays with its server stopped; a new build served later replaces the kept files on the next visit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { assertNoPolicyViolations, launch, serve, site } from './browser.mjs';
import { Game, Patience } from './game.mjs';

let browser, folder;
const servers = [];
before(async () => {
    browser = await launch('de-DE');
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quaderflucht-site-'));
});
after(async () => {
    await browser?.close();
    fs.rmSync(folder, { recursive: true, force: true });
    servers.forEach(assertNoPolicyViolations);
});

// The site as built, in a folder of its own, served on a port of its own.
async function served(name)
{
    const copy = path.join(folder, name);
    fs.cpSync(site(), copy, { recursive: true });
    const server = await serve(copy);
    servers.push(server);
    // Stopped, the server refuses new connections at once and ends its idle ones.
    return { copy, url: server.url, stop: () => server.close() };
}

// Opens the page and waits until its service worker runs with its files kept: the caches it holds.
async function visit(context, url)
{
    const game = await Game.open(context, url);
    const kept = await game.page.evaluate(async (patience) => {
        const timeout = new Promise((resolve) => setTimeout(resolve, patience, 'timeout'));
        if ((await Promise.race([navigator.serviceWorker.ready, timeout])) === 'timeout')
            return null;
        return caches.keys();
    }, Patience);
    assert.ok(kept, 'no service worker runs');
    return { game, kept };
}

// A round as a player plays it: a drag onto a block ends it with the box, dismissed, and the next
// round is laid out.
async function playRound(game)
{
    await game.touchABlock();
    assert.equal((await game.box()).caption, 'Ende');
    assert.ok(await game.dismissBox(), 'no fresh round after the box');
    assert.deepEqual(await game.pageFailures(), []);
}

const buildMark = (page) => page.$eval('head', (head) => head.querySelector('meta[name=build]')?.content ?? null);

test('installable: a manifest with its icons and a service worker, as Chromium judges them', async () => {
    // The browser's own profile: Chromium installs nothing from a private context. The server's port
    // is this test's alone, so what the page keeps there helps no other test.
    const { url, stop } = await served('installable');
    try {
        const { game } = await visit(browser, url);
        const session = await game.page.createCDPSession();
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
        const manifest = await session.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        const parsed = JSON.parse(manifest.data);
        assert.equal(parsed.name, 'Quaderflucht');
        assert.equal(parsed.display, 'standalone');
        // The app's id is the manifest's own, the one Chromium knows the app by.
        const { appId } = await session.send('Page.getAppId');
        assert.ok(parsed.id, 'the manifest names no id');
        assert.equal(new URL(parsed.id, new URL(parsed.start_url, url)).href, appId);
        const icons = parsed.icons.map((icon) => `${icon.sizes} ${icon.purpose ?? 'any'}`).sort();
        assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
        // Each icon is a PNG of the size it claims.
        for (const icon of parsed.icons) {
            const size = await game.page.evaluate(async (source) => {
                const image = new Image();
                image.src = source;
                await image.decode();
                return `${image.naturalWidth}x${image.naturalHeight}`;
            }, icon.src);
            assert.equal(size, icon.sizes, icon.src);
        }
        await game.page.close();
    } finally {
        stop();
    }
});

// Each of these in a fresh private context, so that nothing kept by one visit helps another.
test('after one visit the page opens and plays with its server stopped', async () => {
    const context = await browser.createBrowserContext();
    const { url, stop } = await served('offline');
    try {
        const { game, kept } = await visit(context, url);
        assert.equal(kept.length, 1, `caches: ${kept}`);
        await game.page.close();
        stop();
        const offline = await Game.open(context, url);
        assert.equal(await offline.status(), '0,00 Sekunden');
        await playRound(offline);
    } finally {
        await context.close();
    }
});

test('a new build replaces the kept files on the next visit', async () => {
    const context = await browser.createBrowserContext();
    const { copy, url, stop } = await served('rebuilt');
    try {
        const first = await visit(context, url);
        assert.equal(await buildMark(first.game.page), null);
        await first.game.page.close();

        // What a new build changes: the page, and with it the cache name its worker keeps it under.
        const page = path.join(copy, 'index.html');
        fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', '<head><meta name="build" content="next">'));
        const worker = path.join(copy, 'sw.js');
        const oldWorker = fs.readFileSync(worker, 'utf8');
        const [oldCache] = first.kept;
        assert.ok(oldWorker.includes(`'${oldCache}'`), `sw.js names ${oldCache}`);
        const newCache = `${oldCache}-next`;
        fs.writeFileSync(worker, oldWorker.replace(`'${oldCache}'`, `'${newCache}'`));

        // Online, the next visit shows the new page at once, and its worker replaces the kept files.
        const second = await Game.open(context, url);
        assert.equal(await buildMark(second.page), 'next');
        const replaced = await second.page.evaluate(async (name) => {
            for (let wait = 0; wait < 100; ++wait) {
                const names = await caches.keys();
                if (names.length === 1 && names[0] === name)
                    return names;
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
            return caches.keys();
        }, newCache);
        assert.deepEqual(replaced, [newCache]);
        await second.page.close();

        stop();
        const offline = await Game.open(context, url);
        assert.equal(await buildMark(offline.page), 'next');
        await playRound(offline);
    } finally {
        await context.close();
    }
});
