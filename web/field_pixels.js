// Where the field's pixels lie on the screen. The canvas holds the field in device pixels, as many
// across as the screen gives it, which need not be a whole number a field pixel: each field pixel's
// edges are rounded to device pixels, so every field pixel is a block of whole device pixels, some a
// pixel wider than others, and nothing is smoothed.

// The device pixel at which the edge before field pixel x lies, for a field devicePixels wide.
export function deviceEdge(x, devicePixels, fieldSize)
{
    return Math.round((x * devicePixels) / fieldSize);
}

// The field pixel drawn at a point deviceOffset device pixels (fractions allowed) from the field's
// top-left corner: the one whose block holds the device pixel under it. Outside the field the values
// go on beyond 0 ... fieldSize - 1.
export function fieldPixel(deviceOffset, devicePixels, fieldSize)
{
    // deviceEdge(x) <= d exactly while x * devicePixels / fieldSize < d + 0.5.
    const device = Math.floor(deviceOffset);
    return Math.ceil(((device + 0.5) * fieldSize) / devicePixels) - 1;
}
