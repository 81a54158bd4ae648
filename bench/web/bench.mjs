// Measures the page beside its peer (bench/web/peer) in one headless Chromium, turn about, and writes
// the raw figures as "name value value ..." lines for bench/table.mjs. Both pages are served isolated
// (COOP/COEP), so the page's clock reads at its finest. The peer plays by the game's rules, given
// in its address (bench/web/peer_address.mjs).
//
//   node bench/web/bench.mjs SITE PEER OUTPUT [--runs N] [--rounds N] [--play-seconds N]
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import zlib from 'node:zlib';
import { launch, serve, sleep } from '../../tests/web/browser.mjs';
import { TickInterval } from '../../tests/web/game_rules.mjs';
import { peerAddress } from './peer_address.mjs';

const { positionals: [site, peer, output], values } = parseArgs({ allowPositionals: true, options: {
    runs: { type: 'string', default: '21' }, rounds: { type: 'string', default: '10' },
    'play-seconds': { type: 'string', default: '4' } } });
const [runs, rounds, playSeconds] = [values.runs, values.rounds, values['play-seconds']];
const isolated = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
const lines = [];
const record = (name, values) => lines.push(`${name} ${[].concat(values).join(' ')}`);

// Page weight: what a browser loads to play, each file as sent raw and as gzip -9 would send it.
const pageFiles = (folder) => fs.readdirSync(folder)
    .filter((name) => ['.html', '.css', '.js', '.wasm'].includes(path.extname(name)))
    .map((name) => fs.readFileSync(path.join(folder, name)));
const weigh = (folder, size) => pageFiles(folder).reduce((sum, bytes) => sum + size(bytes), 0);
const gzipped = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;
record('weight.raw', [weigh(site, (bytes) => bytes.length), weigh(peer, (bytes) => bytes.length)]);
record('weight.gzip', [weigh(site, gzipped), weigh(peer, gzipped)]);

const servers = { game: await serve(path.resolve(site), isolated), peer: await serve(path.resolve(peer), isolated) };
const urls = { game: servers.game.url, peer: peerAddress(servers.peer.url) };
const browser = await launch('de-DE');
const cdp = await browser.target().createCDPSession();
const order = (turn) => (turn % 2 ? ['peer', 'game'] : ['game', 'peer']);

// Navigation to the first complete picture, cold: a fresh browser context, so nothing is cached.
const firstPicture = { game: [], peer: [] };
for (let run = 0; run < Number(runs); ++run)
    for (const kind of order(run)) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(urls[kind]);
        await page.waitForFunction(() => performance.getEntriesByName('first-picture').length > 0);
        firstPicture[kind].push(await page.evaluate(() => performance.getEntriesByName('first-picture')[0].startTime));
        await context.close();
    }
record('first_picture.game', firstPicture.game);
record('first_picture.peer', firstPicture.peer);

// How long each interval callback took, timed from inside the page, and the interval it asked for.
const tickRecorder = () => {
    window.benchTicks = [];
    const plain = window.setInterval.bind(window);
    window.setInterval = (callback, ms, ...rest) => {
        window.benchInterval = ms;
        return plain(() => {
            const begin = performance.now();
            callback(...rest);
            window.benchTicks.push(performance.now() - begin);
        }, ms);
    };
};

async function rendererCpuSeconds()
{
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    return processInfo.filter((each) => each.type === 'renderer').reduce((sum, each) => sum + each.cpuTime, 0);
}

// Play: the clock started by a press; a round that ends is dismissed and started again at once.
const tickCost = { game: [], peer: [] }, cpu = { game: [], peer: [] };
const loadBefore = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
for (let round = 0; round < Number(rounds); ++round)
    for (const kind of order(round)) {
        const page = await browser.newPage();
        await page.setViewport({ width: 500, height: 480 });
        await page.evaluateOnNewDocument(tickRecorder);
        await page.goto(urls[kind]);
        await page.waitForFunction(() => performance.getEntriesByName('first-picture').length > 0);
        const canvas = await page.$('canvas');
        const area = await canvas.boundingBox();
        const press = () => page.mouse.click(area.x + area.width / 2, area.y + 10, { button: kind === 'game' ? 'right' : 'left' });
        await press();
        await sleep(200);
        const cpuBefore = await rendererCpuSeconds();
        const ticksBefore = await page.evaluate(() => window.benchTicks.length);
        const end = Date.now() + Number(playSeconds) * 1000;
        while (Date.now() < end) {
            await sleep(50);
            if (await page.evaluate(() => [...document.querySelectorAll('dialog')].some((box) => box.open))) {
                await page.keyboard.press('Enter');
                await sleep(50);
                await press();
            }
        }
        const cpuSpent = (await rendererCpuSeconds()) - cpuBefore;
        const ticks = (await page.evaluate(() => window.benchTicks)).slice(ticksBefore);
        const interval = await page.evaluate(() => window.benchInterval);
        if (interval !== TickInterval)
            throw new Error(`the ${kind} ticks every ${interval} ms, the game every ${TickInterval} ms`);
        // CPU per second of ticking, so the moments between two rounds weigh nothing.
        cpu[kind].push((100 * cpuSpent) / ((ticks.length * TickInterval) / 1000));
        tickCost[kind].push((1000 * ticks.reduce((sum, tick) => sum + tick, 0)) / ticks.length);
        await page.close();
    }
const loadAfter = fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
for (const kind of ['game', 'peer']) {
    record(`tick_cost.${kind}`, tickCost[kind]);
    record(`cpu.${kind}`, cpu[kind]);
}
record('load', [loadBefore, loadAfter]);

await browser.close();
servers.game.close();
servers.peer.close();
fs.writeFileSync(output, `${lines.join('\n')}\n`);
