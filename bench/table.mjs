// Prints a benchmark's table: each figure of the game beside its reference, their ratio with its
// 95 % interval (statistics.mjs), the target and the verdict read from the interval as printed.
//
//   node bench/table.mjs desktop FIGURES TICKS_JSON     (bench/run: the probe's lines, Google Benchmark's JSON)
//   node bench/table.mjs page FIGURES                   (bench/web/run: bench/web/bench.mjs's lines)
//
// FIGURES holds lines of "name value value ...".
import fs from 'node:fs';
import { TickInterval } from '../tests/web/game_rules.mjs';
import { bootstrap, mean, median, pairedRatio, percentile, roundedOutward, verdict } from './statistics.mjs';

const [kind, figuresFile, ticksFile] = process.argv.slice(2);
const figures = Object.fromEntries(fs.readFileSync(figuresFile, 'utf8').trim().split('\n')
    .map((line) => line.split(' ')).map(([name, ...values]) => [name, values.map(Number)]));

const row = (...cells) => console.log(`| ${cells.map((cell, i) => cell.padEnd([74, 20, 9, 21, 13, 9][i])).join(' | ')} |`);
const interval = ([low, high]) => `[${low.toFixed(2)}, ${high.toFixed(2)}]`;
function ratioRow(figure, game, reference, statistic, decimals, limit)
{
    const [g, r] = [statistic(game), statistic(reference)];
    const shown = roundedOutward(pairedRatio(statistic, game, reference));
    row(figure, g.toFixed(decimals), r.toFixed(decimals), `${(g / r).toFixed(2)}x ${interval(shown)}`,
        `<= ${limit.toFixed(2)}x`, verdict(shown, limit));
}

row('figure', kind === 'page' ? 'page' : 'game', kind === 'page' ? 'peer' : 'reference', 'ratio (95 % interval)',
    'target', 'verdict');
row(...[74, 20, 9, 21, 13, 9].map((width) => '-'.repeat(width)));
if (kind === 'desktop') {
    // Google Benchmark's repetitions of each, in the order they were numbered.
    const { benchmarks } = JSON.parse(fs.readFileSync(ticksFile, 'utf8'));
    const repetitions = (name) => benchmarks.filter((run) => run.run_name.split('/')[0] === name && run.run_type === 'iteration')
        .sort((a, b) => a.repetition_index - b.repetition_index).map((run) => run.real_time);
    const game = repetitions('game tick');
    ratioRow(`tick with its repaint (us): game tick / peer period (medians of ${game.length})`, game,
        repetitions('peer period'), median, 2, 1);
    const start = figures['start_up.game'];
    ratioRow(`start to first frame (ms): game / peer (medians of ${start.length}; undecided passes)`, start,
        figures['start_up.peer'], median, 2, 1.1);
    const periods = ` (means of ${figures['cpu.game'].length} x ${figures.play_seconds[0]} s)`;
    ratioRow(`CPU in play (% of a core): game / peer${periods}`, figures['cpu.game'], figures['cpu.peer'], mean, 2, 1);
    ratioRow(`CPU in play (% of a core): game / picture-only window${periods}`, figures['cpu.game'],
        figures['cpu.picture'], mean, 2, 1.3);
    const [moves, peerMoves] = [figures['pointer.game'], figures['pointer.peer']];
    const times = ` (${moves.length} moves)`;
    ratioRow(`pointer move to picture (ms), median: game / peer${times}`, moves, peerMoves, median, 2, 1);
    // The game draws the square only in its tick, so the slowest moves wait a whole period.
    const p99 = percentile(99), slowest = TickInterval + 2;
    const p99Interval = roundedOutward(bootstrap(p99, moves));
    row(`pointer move to picture (ms), p99: game / peer${times}`, `${p99(moves).toFixed(2)} ${interval(p99Interval)}`,
        p99(peerMoves).toFixed(2), `${(p99(moves) / p99(peerMoves)).toFixed(2)}x`, `<= ${slowest} ms`,
        verdict(p99Interval, slowest));
} else {
    const weightRow = (figure, [page, peer], limit) => row(figure, (page / 1000).toFixed(1), (peer / 1000).toFixed(1),
        '-', `<= ${limit}`, page / 1000 <= limit ? 'met' : 'NOT met');
    weightRow('page weight, html + css + js + wasm, raw (kB)', figures['weight.raw'], 90);
    weightRow('page weight, html + css + js + wasm, gzip -9 (kB)', figures['weight.gzip'], 32);
    ratioRow('navigation to first complete picture (ms), medians', figures['first_picture.game'],
        figures['first_picture.peer'], median, 1, 1.25);
    ratioRow('tick cost in the page (us), means of rounds', figures['tick_cost.game'], figures['tick_cost.peer'], mean, 1, 1);
    ratioRow('renderer CPU in play (% of a core while ticking)', figures['cpu.game'], figures['cpu.peer'], mean, 2, 1);
    console.log(`\nload average ${figures.load[0].toFixed(2)} before play, ${figures.load[1].toFixed(2)} after`);
}
