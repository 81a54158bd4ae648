// The tables as bench/run and bench/web/run print them: every row read from the figures it names,
// the tick row from Google Benchmark's own output, each verdict against its own target.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bench-table-'));
const table = new URL('../../bench/table.mjs', import.meta.url).pathname;
const runs = (count, value) => Array.from({ length: count }, (_, i) => value * (1 + (i % 3) / 100)).join(' ');

// The rows' cells, by the first words of their figure.
function print(kind, figures, ...more)
{
    const file = path.join(folder, `${kind}.txt`);
    fs.writeFileSync(file, figures.join('\n'));
    const rows = execFileSync('node', [table, kind, file, ...more], { encoding: 'utf8' }).split('\n')
        .filter((line) => line.startsWith('| ')).slice(2);
    return rows.map((line) => line.split('|').slice(1, -1).map((cell) => cell.trim()));
}

test('the desktop table: the ticks of the benchmark program, the rows of the probe', () => {
    const ticks = path.join(folder, 'ticks.json');
    execFileSync(process.env.QUADERFLUCHT_BENCH_PROBE, ['ticks', '--benchmark_repetitions=3',
        '--benchmark_enable_random_interleaving=true', `--benchmark_out=${ticks}`, '--benchmark_out_format=json'],
    { stdio: 'ignore' });
    const rows = print('desktop', [
        `start_up.game ${runs(5, 30)}`, `start_up.peer ${runs(5, 20)}`, 'play_seconds 4',
        `cpu.game ${runs(4, 1.3)}`, `cpu.peer ${runs(4, 2.6)}`, 'cpu.picture 0.9 1.1 1.0 1.0',
        `pointer.game ${runs(6, 20)}`, `pointer.peer ${runs(6, 20)}`,
    ], ticks);
    assert.deepEqual(rows.map((cells) => cells[0].split(' (')[0]), [
        'tick with its repaint', 'start to first frame', 'CPU in play', 'CPU in play',
        'pointer move to picture', 'pointer move to picture']);
    assert.match(rows[0][0], /medians of 3\)/);
    assert.match(rows[0][3], /^\d+\.\d\dx \[\d+\.\d\d, \d+\.\d\d\]$/);
    assert.deepEqual(rows.slice(1).map((cells) => cells.slice(3)), [
        ['1.50x [1.50, 1.50]', '<= 1.10x', 'NOT met'],
        ['0.50x [0.50, 0.50]', '<= 1.00x', 'met'],
        ['1.31x [1.22, 1.41]', '<= 1.30x', 'undecided'],
        ['1.00x [1.00, 1.00]', '<= 1.00x', 'met'],
        ['1.00x', '<= 42 ms', 'met'],
    ]);
    assert.match(rows[2][0], /means of 4 x 4 s/);
    assert.equal(rows[5][1], '20.40 [20.20, 20.40]');
});

test('the page table: weights against their limits, ratios against theirs', () => {
    const rows = print('page', ['weight.raw 95000 5000', 'weight.gzip 21400 2000',
        `first_picture.game ${runs(5, 26)}`, `first_picture.peer ${runs(5, 20)}`,
        `tick_cost.game ${runs(4, 0.3)}`, `tick_cost.peer ${runs(4, 0.3)}`,
        `cpu.game ${runs(4, 9)}`, `cpu.peer ${runs(4, 10)}`, 'load 1.5 0.75']);
    assert.deepEqual(rows.map((cells) => [cells[1], cells.at(-1)]), [
        ['95.0', 'NOT met'], ['21.4', 'met'], ['26.3', 'NOT met'], ['0.3', 'met'], ['9.07', 'met']]);
});
