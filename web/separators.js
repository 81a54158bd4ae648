// The decimal and grouping characters of a language, as the browser writes numbers in it. A
// language that writes no grouping gives an empty grouping; the game's clock text decides what to do
// with empty or longer separators.
export function separatorsFor(language)
{
    const parts = numberFormat(language).formatToParts(1234567.5);
    const part = (type) => parts.filter((each) => each.type === type).map((each) => each.value)[0] ?? '';
    return { decimal: part('decimal'), grouping: part('group') };
}

// A browser whose environment names no language reports "C" or "POSIX", or nothing at all; a tag
// the browser cannot read gets its default formatting, so the clock still runs.
function numberFormat(language)
{
    try {
        return new Intl.NumberFormat(language || undefined);
    } catch (failure) {
        if (!(failure instanceof RangeError))
            throw failure;
        return new Intl.NumberFormat();
    }
}
