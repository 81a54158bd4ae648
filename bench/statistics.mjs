// What the benchmarks' verdicts rest on: figures drawn from noisy runs, and a 95 % bootstrap
// interval of the game's figure over its reference's, drawn by whole rounds.
export const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
export const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
// The nearest rank: the smallest value with at least p % of the values at or below it.
export const percentile = (p) => (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(Math.max(Math.ceil((p / 100) * sorted.length), 1), sorted.length) - 1];
};

// The same runs always give the same interval: the draws come from a seeded generator (mulberry32).
function generator(seed)
{
    return () => {
        seed = (seed + 0x6d2b79f5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// The percentile bootstrap of figure(...sets): the rounds drawn again with replacement, the same
// draw from every set, so that what the machine did in a round moves every side alike.
export function bootstrap(figure, ...sets)
{
    const count = sets[0].length;
    if (count === 0 || sets.some((set) => set.length !== count))
        throw new Error('a bootstrap needs the same number of runs, at least one, in every set');
    const random = generator(20240612);
    const figures = [];
    for (let draw = 0; draw < 10000; ++draw) {
        const picks = Array.from({ length: count }, () => Math.floor(random() * count));
        figures.push(figure(...sets.map((set) => picks.map((index) => set[index]))));
    }
    return [percentile(2.5)(figures), percentile(97.5)(figures)];
}

export const pairedRatio = (statistic, game, reference) =>
    bootstrap((g, r) => statistic(g) / statistic(r), game, reference);

// Two places, the low end rounded down and the high end up, so that what is printed holds the
// whole interval; a value already on a step (0.29 is 28.999999999999996 hundredths) stays put.
export const roundedOutward = ([low, high]) =>
    [Math.floor(low * 100 + 1e-9) / 100, Math.ceil(high * 100 - 1e-9) / 100];

// Against a target "at most limit": met when the whole interval is within it, NOT met when it is
// wholly beyond, undecided when it straddles the limit.
export const verdict = ([low, high], limit) => (high <= limit ? 'met' : low > limit ? 'NOT met' : 'undecided');
