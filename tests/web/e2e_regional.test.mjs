// The clock in the browser's language: the decimal character that language writes, in the status
// line and in the box, and the time it shows against the time since the press; the fresh round's
// fixed German text whatever the language; a language the browser cannot format.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { assertNoPolicyViolations, engine, launch, serve, site } from './browser.mjs';
import { Game, Patience, waitUntil } from './game.mjs';
import { FieldSize } from './game_rules.mjs';

let server;
before(async () => { server = await serve(site()); });
after(() => {
    server?.close();
    assertNoPolicyViolations(server);
});

// The number a clock text shows, in seconds, written with the given decimal character.
function seconds(text, decimal)
{
    const number = new RegExp(`^(\\d+)${decimal === '.' ? '\\.' : decimal}(\\d\\d) Sekunden$`).exec(text);
    assert.ok(number, `"${text}" is no time with "${decimal}"`);
    return Number(number[1]) + Number(number[2]) / 100;
}

// Records in the page the moment of the first press, every text of the clock with the moment it
// was set, and the moment the box opened, all on the page's own clock.
function recordTheClock(page)
{
    return page.evaluate(() => {
        const seen = { press: null, clock: [], boxOpened: null };
        window.clockSeen = seen;
        const panel = document.getElementById('panel');
        const box = document.getElementById('box');
        window.addEventListener('mousedown', () => { seen.press ??= performance.now(); }, { capture: true });
        new MutationObserver(() => seen.clock.push([panel.textContent, performance.now()]))
            .observe(panel, { childList: true, characterData: true, subtree: true });
        new MutationObserver(() => { seen.boxOpened ??= box.open ? performance.now() : null; })
            .observe(box, { attributes: true, attributeFilter: ['open'] });
    });
}

// A right press where no block is at rest: the clock starts, the square stays in its corner.
async function startTheClock(game)
{
    await game.moveTo(FieldSize / 2, 10);
    await game.down('right');
    await game.up('right');
}

// The clock against the time since the press: every reading from a second on, up to the touch,
// and the box's time against the moment of the touch. Rounds are played until one has run past
// LongRound, so that more than one magnitude is read. A block ends many of them before: in WebKit
// once all of 12 rounds, so up to 30 are played.
const Tolerance = 0.1;
const LongRound = 3;
const MostRounds = 30;

async function clockAgainstTimeSincePress(game, decimal)
{
    for (let round = 1; round <= MostRounds; ++round) {
        await recordTheClock(game.page);
        await startTheClock(game);
        if (!(await waitUntil(() => game.roundEnded(), (LongRound + 1) * 1000)))
            await game.touchABlock();
        const seen = await game.page.evaluate(() => window.clockSeen);
        const readings = seen.clock.map(([text, at]) => [seconds(text, decimal), (at - seen.press) / 1000])
            .filter(([shown]) => shown >= 1);
        for (const [shown, since] of readings)
            assert.ok(Math.abs(shown - since) <= Tolerance, `the clock showed ${shown} s at ${since.toFixed(3)} s after the press`);
        const [, time] = (await game.box()).text.split('\n');
        const final = seconds(time.replace('Deine Zeit: ', ''), decimal);
        const touched = (seen.boxOpened - seen.press) / 1000;
        assert.ok(Math.abs(final - touched) <= Tolerance, `"Deine Zeit" ${final} s for a touch ${touched.toFixed(3)} s after the press`);
        assert.ok(await game.dismissBox(), 'no fresh round');
        if (readings.length && readings.at(-1)[0] >= LongRound)
            return;
    }
    throw new Error(`none of ${MostRounds} rounds ran ${LongRound} s`);
}

const languages = [
    // language, its decimal character, whether the time is checked against the time since the press
    ['de-DE', ',', true],
    ['en-US', '.', false],
    ['de-CH', '.', false],
    ['fr-FR', ',', true],
];

for (const [language, decimal, timed] of languages) {
    const what = timed ? `, and shows the time since the press from 1 s to past ${LongRound} s and at the touch` : '';
    test(`the clock under ${language} writes ${decimal} before the hundredths${what}`, async () => {
        const browser = await launch(language);
        try {
            const game = await Game.open(browser, server.url);
            assert.equal(await game.page.evaluate(() => navigator.language), language);
            if (timed) {
                await clockAgainstTimeSincePress(game, decimal);
                return;
            }
            await startTheClock(game);
            // The running clock, or the final time of a round that a block ended at once.
            let running = '';
            assert.ok(await waitUntil(async () => (running = await game.status()) !== '0,00 Sekunden', Patience),
                'the clock stood');
            seconds(running, decimal);
            if (!(await game.roundEnded()))
                await game.touchABlock();
            const [, time] = (await game.box()).text.split('\n');
            seconds(time.replace('Deine Zeit: ', ''), decimal);
            assert.ok(await game.dismissBox(), 'no fresh round with "0,00 Sekunden"');
        } finally {
            await browser.close();
        }
    });
}

// The decimal character of the browser's own default formatting, which a language it cannot format
// falls back to.
const defaultDecimal = (page) =>
    page.evaluate(() => new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal').value);

// The clock runs and the box shows the time, both with the default decimal; no error box.
async function playsWithDefaultSeparators(game)
{
    const decimal = await defaultDecimal(game.page);
    let running = '';
    assert.ok(await waitUntil(async () => (running = await game.status()) !== '0,00 Sekunden', Patience), 'the clock stood');
    if (!(await game.roundEnded())) {
        await game.ticksPass(2);
        running = await game.status();
    }
    if (!(await game.roundEnded())) {
        seconds(running, decimal);
        await game.touchABlock();
    }
    const box = await game.box();
    assert.equal(box.caption, 'Ende', box.text);
    const [, time] = box.text.split('\n');
    seconds(time.replace('Deine Zeit: ', ''), decimal);
    assert.ok(await game.dismissBox(), 'no fresh round');
}

// WebKitGTK takes its language from the environment and reports "en-US" for one without a
// language (LANG empty, C or POSIX): no odd tag reaches its page from the start.
const oddAtStart = engine === 'webkit' && 'WebKitGTK reports en-US when the environment names no language';

for (const language of ['C', 'POSIX']) {
    test(`a browser whose language is "${language}" runs the clock with its default separators`, { skip: oddAtStart }, async () => {
        const browser = await launch(language);
        try {
            const game = await Game.open(browser, server.url);
            assert.equal(await game.page.evaluate(() => navigator.language), language);
            await startTheClock(game);
            await playsWithDefaultSeparators(game);
            assert.deepEqual(await game.pageFailures(), []);
        } finally {
            await browser.close();
        }
    });
}

test('the browser turning to a language it cannot format: the clock goes on with the default separators', async () => {
    const browser = await launch('de-DE');
    try {
        const game = await Game.open(browser, server.url);
        for (const language of ['C', '', 'de_DE', 'x-']) {
            await game.page.evaluate((tag) => {
                Object.defineProperty(navigator, 'language', { get: () => tag, configurable: true });
                window.dispatchEvent(new Event('languagechange'));
            }, language);
            await startTheClock(game);
            await playsWithDefaultSeparators(game);
        }
        assert.deepEqual(await game.pageFailures(), []);
    } finally {
        await browser.close();
    }
});
