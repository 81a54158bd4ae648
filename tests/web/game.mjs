// A page of the game in the browser, played as a player does: real mouse and touch input through
// the browser's input pipeline, judged by the field's pixels, the status line and the boxes.
import { FieldSize, engine, field, openBox, pagePoint, sleep, squareAt, statusText, waitUntil } from './browser.mjs';
import { GameHeight, SquareSize } from './game_rules.mjs';

export const Patience = 10000;

// The phones the page is played on. WebKitWebDriver delivers a touch action as the mouse, so in
// WebKit the drags are the mouse's; and MiniBrowser's window is no narrower than 447 CSS pixels, so
// there the upright phone is a wide one. The turned phone's screen is lower than the game, but keeps
// a CSS pixel a field pixel at least, so that a finger's whole CSS pixels reach every field pixel.
export const webkitTouch = 'WebKitWebDriver has no touch input (its touch actions arrive as the mouse)';
export const Phones = [
    engine === 'webkit' ? { name: 'upright', width: 460, height: 800, scale: 3 } : { name: 'upright', width: 390, height: 700, scale: 3 },
    { name: 'turned', width: 780, height: Math.max(360, GameHeight), scale: 2 },
];

// A scenario that a touching block spoils is played again on the next round, up to this many times.
const MostAttempts = 6;
const TouchExtent = SquareSize; // a block at the square's corner + its size touches it
// The corners a drag can reach: the square covers neither the field's first nor its last row
// or column. A planned corner lies LimitMargin inside them, so that a scenario that is not about
// the field's limit never turns on a single pixel there.
const LimitMargin = 4;
const lowestCorner = 1 + LimitMargin;
const highestCorner = FieldSize - 1 - SquareSize - LimitMargin;

export class Game
{
    // before: a function run in the page ahead of its own scripts (not in WebKit, whose driver
    // cannot).
    static async open(browser, url, { width = 500, height = 480, scale = 1, touch = false, before } = {})
    {
        const page = await browser.newPage();
        if (page.evaluateOnNewDocument)
            await page.evaluateOnNewDocument(listenForPolicyViolations);
        if (before)
            await page.evaluateOnNewDocument(before);
        await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
        const game = new Game(page);
        if (page.on) { // puppeteer's pages tell of failures and alerts as they come
            page.on('pageerror', (failure) => game.failures.push(String(failure)));
            page.on('dialog', (alert) => game.alerts.push(alert));
        }
        await page.goto(url);
        if (!(await waitUntil(() => game.freshRoundShown(), Patience)))
            throw new Error('no first picture');
        game.first = await field(page);
        return game;
    }

    constructor(page)
    {
        this.page = page;
        this.failures = [];
        this.alerts = [];
        this.held = new Set();
    }

    // Failures of the page's scripts since it loaded, and what its Content-Security-Policy refused.
    async pageFailures()
    {
        if (this.page.pageFailures)
            return this.page.pageFailures();
        return [...this.failures, ...await this.page.evaluate(() => window.policyViolations)];
    }

    // The browser's own alert: its text once it is open (null if none opens in time), and OK on it.
    async alertText(timeout = Patience)
    {
        let text = null;
        await waitUntil(async () => {
            text = this.page.alertText ? await this.page.alertText() : this.alerts[0]?.message() ?? null;
            return text !== null;
        }, timeout);
        return text;
    }
    async acceptAlert()
    {
        if (this.page.acceptAlert)
            await this.page.acceptAlert();
        else
            await this.alerts.shift().accept();
    }

    field() { return field(this.page); }
    status() { return statusText(this.page); }
    box() { return openBox(this.page); }
    async roundEnded() { return (await this.box()) !== null; }

    async freshRoundShown()
    {
        if ((await this.status()) !== '0,00 Sekunden' || (await this.roundEnded()))
            return false;
        const picture = await this.field();
        return sameBox(picture.boundsOf('R'), squareAt({ x: 0, y: 0 })) && picture.count('B') > 0;
    }

    // Where the middle of a field pixel is on the page, in CSS pixels.
    pagePoint(x, y) { return pagePoint(this.page, x, y); }

    // The pointer to a field pixel; it may lie outside the field, anywhere on the page.
    async moveTo(x, y)
    {
        const at = await this.pagePoint(x, y);
        await this.page.mouse.move(at.x, at.y);
    }
    async down(button = 'left')
    {
        await this.page.mouse.down({ button });
        this.held.add(button);
    }
    async up(button = 'left')
    {
        await this.page.mouse.up({ button });
        this.held.delete(button);
    }
    async releaseButtons()
    {
        for (const button of [...this.held])
            await this.up(button);
    }
    // The pointer off the field, in the page's top-left corner.
    async park() { await this.page.mouse.move(1, 1); }

    // Waits until the clock has changed count times: that many ticks ran. False if the round ended.
    async ticksPass(count)
    {
        let last = await this.status();
        let seen = 0;
        await waitUntil(async () => {
            if (await this.roundEnded())
                return true;
            const now = await this.status();
            if (now !== last) {
                ++seen;
                last = now;
            }
            return seen >= count;
        }, Patience);
        return seen >= count;
    }

    async squareShownAt(corner)
    {
        let seen = null;
        const shown = await waitUntil(async () => {
            seen = (await this.field()).boundsOf('R');
            return sameBox(seen, squareAt(corner)) || (await this.roundEnded());
        }, Patience);
        return { shown: shown && sameBox(seen, squareAt(corner)), seen };
    }

    // Enter on the box, as a player dismisses it, and the fresh round that follows.
    async dismissBox(how = 'Enter')
    {
        for (let attempt = 0; attempt < 20; ++attempt) {
            if (await this.roundEnded()) {
                if (how === 'button')
                    await this.page.click('dialog[open] button');
                else
                    await this.page.keyboard.press(how);
            }
            if (await waitUntil(async () => !(await this.roundEnded()) && (await this.freshRoundShown()), 1000))
                return true;
        }
        return false;
    }

    // A corner for the square that the blocks of the picture reach last, inside the margin.
    plan(picture, awayFrom = [{ x: 0, y: 0 }])
    {
        const blocks = picture.areasOf('B');
        let best = { x: 130, y: 130 };
        let bestClearance = -Infinity;
        for (let y = lowestCorner; y <= highestCorner; y += 2)
            for (let x = lowestCorner; x <= highestCorner; x += 2) {
                if (awayFrom.some((other) => Math.abs(other.x - x) < 20 && Math.abs(other.y - y) < 20))
                    continue;
                const c = clearance(blocks, { x, y });
                if (c > bestClearance) {
                    bestClearance = c;
                    best = { x, y };
                }
            }
        return best;
    }

    // A dragged-square scenario runs as attempts: an attempt that a touching block spoils (the round
    // ended under it) is played again on the next round. The scenario returns 'done' or 'spoiled'
    // and throws on what the game does wrong while no block touched.
    async playUntilDone(scenario)
    {
        for (let attempt = 1; attempt <= MostAttempts; ++attempt) {
            if ((await scenario()) === 'done')
                return;
            await this.releaseButtons();
            await this.park();
            if (!(await this.dismissBox()))
                throw new Error('the box stayed');
        }
        throw new Error(`a block touched the square in each of ${MostAttempts} attempts`);
    }

    // A check has failed: the game's fault unless the round has ended under it.
    async failedUnlessTouched(failure)
    {
        if (await waitUntil(() => this.roundEnded(), 1000))
            return 'spoiled';
        throw new Error(failure);
    }
    async dragFailed(corner)
    {
        const { shown, seen } = await this.squareShownAt(corner);
        if (shown)
            return null;
        return this.failedUnlessTouched(`square at ${JSON.stringify(seen)}, expected at ${JSON.stringify(corner)}`);
    }
    async squareMoved(corner, what)
    {
        if (!(await this.ticksPass(2)))
            return this.failedUnlessTouched('the ticks stopped');
        const seen = (await this.field()).boundsOf('R');
        if (sameBox(seen, squareAt(corner)))
            return null;
        return this.failedUnlessTouched(`${what}: square at ${JSON.stringify(seen)}, expected at ${JSON.stringify(corner)}`);
    }

    // Where to grab the square (its middle), and where to take the pointer so that the square lands
    // on a block of the picture: its corner as near the block's middle as the margin allows.
    static grabAndTouch(picture)
    {
        const square = picture.boundsOf('R');
        const block = picture.areasOf('B')[0];
        const half = Math.floor(SquareSize / 2);
        const corner = (middle) => Math.min(Math.max(middle - half, lowestCorner), highestCorner);
        return {
            grab: { x: square.left + half, y: square.top + half },
            touch: { x: corner(Math.floor((block.left + block.right) / 2)) + half,
                y: corner(Math.floor((block.top + block.bottom) / 2)) + half },
        };
    }

    // Grabs the square and drags it onto a block: the next tick ends the round.
    async touchABlock(keepHolding = false)
    {
        const { grab, touch } = Game.grabAndTouch(await this.field());
        await this.moveTo(grab.x, grab.y);
        await this.down('left');
        await this.moveTo(touch.x, touch.y);
        if (!keepHolding)
            await this.up('left');
        if (!(await waitUntil(() => this.roundEnded(), Patience)))
            throw new Error('no box');
    }
}

// Run in the page ahead of its own scripts: what the page's policy refuses, as the page hears of it.
function listenForPolicyViolations()
{
    window.policyViolations = [];
    window.addEventListener('securitypolicyviolation', (event) =>
        window.policyViolations.push(`refused by ${event.effectiveDirective}: ${event.blockedURI}`));
}

export function sameBox(a, b)
{
    return a !== null && b !== null && a.left === b.left && a.top === b.top && a.right === b.right && a.bottom === b.bottom;
}

function clearance(blocks, corner)
{
    let smallest = Infinity;
    for (const block of blocks) {
        const alongX = Math.max(block.left - (corner.x + TouchExtent), corner.x - block.right);
        const alongY = Math.max(block.top - (corner.y + TouchExtent), corner.y - block.bottom);
        smallest = Math.min(smallest, Math.max(alongX, alongY));
    }
    return smallest;
}

export { FieldSize, sleep, waitUntil };
