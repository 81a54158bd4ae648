// What one tick costs. "tick" runs the game's moverTimer on the real window: the real services
// paint the real 300 x 300 picture and set the status text. "peer" is one period of the peer
// window (peer_window.h): the same picture cleared and five rectangles filled by a QPainter, the
// clock's text set on its label. "floor" is the least a frame painted whole can cost: the same kind
// of picture cleared, then five rectangles of the same sizes, all by the cheapest fill. Prints
// the table rows: the medians of the repetitions, their ratios and the ratios' 95 % intervals.
#include "application.h"
#include "constants.h"
#include "game.h"
#include "main_form.h"
#include "peer_window.h"
#include "playfield_image.h"
#include "qt_services.h"
#include "statistics.h"
#include "table_row.h"

#include <QTest>
#include <benchmark/benchmark.h>

#include <cwchar>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr double PeerTarget = 0.9; // a tenth below the peer
constexpr double FloorTarget = 1.5;

// A round in full swing: four blocks of the middle size and step, one near each corner, each
// heading for the middle; the square stands in the middle, beyond their reach for this step.
GameState roundInMotion()
{
    constexpr int size = BlockSizeMin + BlockSizeChoices / 2;
    constexpr auto step = static_cast<std::uint8_t>(BlockStepMin + BlockStepChoices / 2);
    constexpr int far = FieldSize - size - 10;
    GameState state;
    state.player = {(FieldSize - SquareSize) / 2, (FieldSize - SquareSize) / 2};
    state.blocks = {{
        {{10, 10}, dirDownRight, size, size, step},
        {{far, 10}, dirDownLeft, size, size, step},
        {{10, far}, dirUpRight, size, size, step},
        {{far, far}, dirUpLeft, size, size, step},
    }};
    return state;
}

void tick(benchmark::State &bench)
{
    bool roundEnded = false;
    Form1->services().setBoxPresenter([&roundEnded](const QString &, const QString &) { roundEnded = true; });
    GameState start = roundInMotion();
    start.startTick = Form1->services().getTickCount();
    for (auto _ : bench) {
        // Every run starts from the same moment of play, so no block ever reaches the square.
        Form1->gameState() = start;
        Form1->moverTimer();
        // The next run's clock reads one tick later, so the status text changes as it does in play.
        start.startTick -= TickInterval;
    }
    if (roundEnded)
        bench.SkipWithError("a block reached the square");
    QCoreApplication::processEvents(); // the repaints the ticks asked for, outside the measurement
}

// The peer's period, with its clock a tick later each time, as in play.
void peer(benchmark::State &bench, PeerWindow *window)
{
    double seconds = 0;
    for (auto _ : bench) {
        window->tick(seconds);
        seconds += TickInterval / 1000.0;
    }
    QCoreApplication::processEvents(); // its repaints and relayouts, outside the measurement
}

// A solid rectangle, each row stored by the C library's wide-character fill: wchar_t is 32 bits on
// Linux, so this is glibc's vector fill of 32-bit values. The cheapest fill of an RGB32 picture
// that we know: it only writes, where copying a first row into the others reads as much as it
// writes, and it is cheaper than QPainter::fillRect too.
static_assert(sizeof(wchar_t) == sizeof(QRgb));
void fillRows(QImage &picture, const QRect &rect, QRgb pixel)
{
    const QRect area = rect.intersected(picture.rect());
    const qsizetype stride = picture.bytesPerLine();
    uchar *row = picture.bits() + area.top() * stride + area.left() * qsizetype(sizeof(QRgb));
    for (int y = 0; y < area.height(); ++y, row += stride)
        std::wmemset(reinterpret_cast<wchar_t *>(row), static_cast<wchar_t>(pixel),
            static_cast<std::size_t>(area.width()));
}

void floor(benchmark::State &bench)
{
    const GameState start = roundInMotion();
    QImage picture(FieldSize, FieldSize, Form1->img->picture().format());
    for (auto _ : bench) {
        fillRows(picture, picture.rect(), QColor(Qt::black).rgb());
        for (const TBlock &block : start.blocks)
            fillRows(
                picture, QRect(block.Pos.X, block.Pos.Y, block.Width, block.Height), QColor(Qt::blue).rgb());
        fillRows(
            picture, QRect(start.player.X, start.player.Y, SquareSize, SquareSize), QColor(Qt::red).rgb());
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::ClobberMemory();
    }
}

// Shows the usual report on standard error and keeps each benchmark's CPU time per repetition.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    CollectingReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
    }

    std::map<std::string, std::vector<double>> times;
};

} // namespace

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TForm1 window;
    window.show();
    PeerWindow peerWindow;
    peerWindow.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowExposed(&peerWindow))
        return 1;

    // Defaults first, so that arguments given on the command line win. Repetitions run in a
    // random order, so a busy moment of the machine falls on all benchmarks alike.
    std::vector<char *> arguments {argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=31", "--benchmark_enable_random_interleaving=true",
        "--benchmark_min_time=0.1"};
    for (std::string &argument : defaults)
        arguments.push_back(argument.data());
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    benchmark::RegisterBenchmark("tick", tick);
    benchmark::RegisterBenchmark("peer", peer, &peerWindow);
    benchmark::RegisterBenchmark("floor", floor);
    CollectingReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Rows from the repetitions' times in microseconds: medians, their ratio and its interval. A row
    // whose benchmarks were left out by --benchmark_filter is left out too.
    const auto times = [&reporter](const std::string &name) {
        std::vector<double> microseconds;
        for (const double nanoseconds : reporter.times[name])
            microseconds.push_back(nanoseconds / 1000.0);
        return microseconds;
    };
    const auto compare = [&times](const std::string &figure, const std::string &gameName,
                             const std::string &referenceName, double target) {
        const std::vector<double> game = times(gameName);
        const std::vector<double> reference = times(referenceName);
        if (game.empty() || reference.empty())
            return;
        printRow(ratioRow(figure, fixed(median(game), 2), fixed(median(reference), 2),
            median(game) / median(reference), ratioInterval(game, reference, median), target));
    };
    compare("tick cost (us): game tick / peer period", "tick", "peer", PeerTarget);
    compare("tick cost (us): game tick / floor", "tick", "floor", FloorTarget);
    return 0;
}
