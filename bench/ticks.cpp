// The game's tick and the peer's period, each with the repaint it asks for flushed to the X server,
// as Google Benchmark cases: a repetition times a run of ticks, and with random interleaving the
// repetitions of the two take turns, so a busy moment of the machine falls on both.
//
//   ticks [--benchmark_repetitions=N] [--benchmark_enable_random_interleaving=true] [...]
#include "game_handlers.h"
#include "main_form.h"
#include "measured_round.h"
#include "playfield_image.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace
{

constexpr int TicksPerRepetition = 100;

// Everything the window sent is on the X server.
void flushToTheServer()
{
    QCoreApplication::processEvents(); // the repaints and relayouts that were asked for
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) // none offscreen
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    bool roundEnded = false;
    GameState state;
    GameRules game(state);
    BoxCall box([&roundEnded] { roundEnded = true; });
    TForm1 window(game, box);
    PeerWindow peer;
    peer.move(PeerAt);
    window.show();
    peer.show();
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowExposed(&peer))
        return 1;
    keepPlaying(state);
    // The clock started as a press starts it; the ticks come from here, not from the timer.
    QTest::mouseClick(window.img, Qt::RightButton, {}, QPoint(FieldSize - 1, FieldSize - 1));
    window.mover->stop();
    double seconds = 0;

    benchmark::RegisterBenchmark("game tick",
        [&window, &state](benchmark::State &timing) {
            for (auto _ : timing) {
                window.moverTimer();
                state.startTick -= TickInterval; // the clock a period on, as in play
                flushToTheServer();
            }
        })
        ->Iterations(TicksPerRepetition)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("peer period",
        [&peer, &seconds](benchmark::State &timing) {
            for (auto _ : timing) {
                peer.tick(seconds += TickInterval / 1000.0);
                flushToTheServer();
            }
        })
        ->Iterations(TicksPerRepetition)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return roundEnded ? 1 : 0;
}
