// The game's rules that the page's tests and its benchmark's peer follow, read from the one place
// that holds them (logic/constants.h), so that changing a rule there changes them too.
import fs from 'node:fs';

const header = fs.readFileSync(new URL('../../logic/constants.h', import.meta.url), 'utf8');

function constant(name)
{
    const found = new RegExp(`constexpr int ${name} = (\\d+);`).exec(header);
    if (!found)
        throw new Error(`logic/constants.h: no ${name}`);
    return Number(found[1]);
}

export const BlockCount = constant('BlockCount');
export const TickInterval = constant('TickInterval'); // milliseconds from one tick to the next
