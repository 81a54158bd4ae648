// The game's rules that the page's tests and its benchmark's peer follow, read from the one place
// that holds them (logic/constants.h), so that changing a rule there changes them too. A rule is a
// number or a sum of numbers and earlier rules (`FieldSize + StatusBarHeight`); anything else stops
// the reading, naming the rule.
import fs from 'node:fs';

const header = fs.readFileSync(new URL('../../logic/constants.h', import.meta.url), 'utf8');

const rules = new Map();
for (const [, name, expression] of header.matchAll(/constexpr int (\w+) = ([^;]+);/g)) {
    let value = 0;
    for (const [, sign, term] of `+ ${expression}`.matchAll(/\s*([+-])\s*(\w+)/g)) {
        const number = /^\d+$/.test(term) ? Number(term) : rules.get(term);
        if (number === undefined)
            throw new Error(`logic/constants.h: ${name} = ${expression}: ${term} is no earlier rule`);
        value += sign === '+' ? number : -number;
    }
    if (expression.replace(/\s*[+-]?\s*\w+/g, '') !== '')
        throw new Error(`logic/constants.h: ${name} = ${expression} is no sum of numbers and rules`);
    rules.set(name, value);
}

function rule(name)
{
    if (!rules.has(name))
        throw new Error(`logic/constants.h: no ${name}`);
    return rules.get(name);
}

export const FieldSize = rule('FieldSize'); // width and height of the playfield
export const SquareSize = rule('SquareSize');
export const StatusBarHeight = rule('StatusBarHeight');
export const GameHeight = rule('GameHeight'); // the field and its status line, in CSS pixels
export const BlockCount = rule('BlockCount');
export const TickInterval = rule('TickInterval'); // milliseconds from one tick to the next
// A block's corner is placed at PlacementOrigin + a random value below PlacementSpan - its size.
export const PlacementOrigin = rule('PlacementOrigin');
export const PlacementSpan = rule('PlacementSpan');
export const BlockSizeMin = rule('BlockSizeMin');
export const BlockSizeChoices = rule('BlockSizeChoices');
