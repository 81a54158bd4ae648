// The clock in the browser's language: the decimal character that language writes, in the status
// line and in the box; the fresh round's fixed German text whatever the language.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, serve, site } from './browser.mjs';
import { Game, Patience, waitUntil } from './game.mjs';

let server;
before(async () => { server = await serve(site()); });
after(() => server?.close());

const languages = [
    ['de-DE', ','],
    ['en-US', '.'],
    ['de-CH', '.'],
    ['fr-FR', ','],
];

for (const [language, decimal] of languages) {
    test(`the clock under ${language} writes ${decimal} before the hundredths`, async () => {
        const browser = await launch(language);
        try {
            const game = await Game.open(browser, server.url);
            assert.equal(await game.page.evaluate(() => navigator.language), language);
            const number = new RegExp(`^\\d+${decimal === '.' ? '\\.' : decimal}\\d\\d Sekunden$`);
            await game.moveTo(150, 10);
            await game.down('right');
            await game.up('right');
            // The running clock, or the final time of a round that a block ended at once.
            let running = '';
            assert.ok(await waitUntil(async () => (running = await game.status()) !== '0,00 Sekunden', Patience),
                'the clock stood');
            assert.match(running, number);
            if (!(await game.roundEnded()))
                await game.touchABlock();
            const [, time] = (await game.box()).text.split('\n');
            assert.match(time.replace('Deine Zeit: ', ''), number);
            assert.ok(await game.dismissBox(), 'no fresh round with "0,00 Sekunden"');
        } finally {
            await browser.close();
        }
    });
}
