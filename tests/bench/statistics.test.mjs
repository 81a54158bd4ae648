// The table's verdicts rest on two things: the interval drawn from the runs, and how it is held
// against the target. A fault in either turns noise into a "met" or a "NOT met" that the next run
// takes back.
import assert from 'node:assert/strict';
import test from 'node:test';
import { bootstrap, mean, median, pairedRatio, percentile, roundedOutward, verdict } from '../../bench/statistics.mjs';

test('the whole interval is held against the limit: ending on it is met, starting on it is not beyond', () => {
    for (const [interval, expected] of [
        [[0.90, 0.97], 'met'], [[0.95, 1.00], 'met'], [[1.00, 1.00], 'met'],
        [[0.98, 1.03], 'undecided'], [[1.00, 1.04], 'undecided'], [[1.01, 1.20], 'NOT met'],
    ])
        assert.equal(verdict(interval, 1), expected, `${interval}`);
});

test('the figures: the middle of an odd or even count, the nearest rank, the mean', () => {
    assert.equal(median([5, 1, 3]), 3);
    assert.equal(median([4, 1, 3, 2]), 2.5);
    const hundred = Array.from({ length: 100 }, (_, i) => i + 1);
    assert.deepEqual([99, 2.5, 97.5].map((p) => percentile(p)(hundred)), [99, 3, 98]);
    assert.equal(percentile(99)([7]), 7);
    assert.equal(mean([1, 2, 6]), 3);
});

test('a bootstrap spans the figure, within the runs, and is the same for the same runs', () => {
    const runs = [9.1, 10.4, 9.8, 10.9, 9.5, 10.1, 12.0, 9.9, 10.2, 8.7, 10.6];
    const [low, high] = bootstrap(median, runs);
    assert.ok(low < median(runs) && median(runs) < high, `[${low}, ${high}]`);
    assert.ok(low >= 8.7 && high <= 12.0);
    assert.deepEqual(bootstrap(median, runs), [low, high]);
    assert.deepEqual(bootstrap(median, [3, 3, 3, 3]), [3, 3]);
});

// The machine's load swings from round to round, and both programs of a round feel it alike. Drawn
// by rounds, the ratio keeps what the rounds agree on; drawn apart, the swing would widen it.
test('the paired ratio keeps the ratio that every round shows', () => {
    const reference = [1, 4, 2, 8, 1.5, 6, 3];
    const [low, high] = pairedRatio(median, reference.map((run) => run * 0.8), reference);
    assert.ok(Math.abs(low - 0.8) < 1e-12 && Math.abs(high - 0.8) < 1e-12, `[${low}, ${high}]`);
});

test('no interval from no runs or from rounds that do not pair', () => {
    assert.throws(() => bootstrap(median, []));
    assert.throws(() => pairedRatio(median, [1, 2], [1]));
});

// The table prints two places and judges what it prints: an interval reaching just past the limit
// must not print as ending on it.
test('rounded outward, the interval holds the computed one and values on a step stay', () => {
    assert.deepEqual(roundedOutward([0.9951, 1.0001]), [0.99, 1.01]);
    assert.equal(verdict(roundedOutward([0.9951, 1.0001]), 1), 'undecided');
    assert.deepEqual(roundedOutward([0.29, 1.0]), [0.29, 1.0]);
});
