// The benchmarks' one program beside the peer (peer_window.h). As a coordinator it starts the game,
// the peer and its own window modes, each in a process of its own, times them from outside on the
// X server, and prints the runs as lines of "name value value ..." for bench/table.mjs. The
// programs take turns, the order turning by one each round, so a busy moment of the machine falls
// on all of them.
//
//   probe measure GAME PEER RUNS ROUNDS PLAY_SECONDS MOVES     (bench/run says what each is)
//   probe ticks [--benchmark_...]
//                the game's tick and the peer's period in this process, each with the repaint it
//                asks for flushed to the X server, as Google Benchmark cases: a repetition times a
//                run of ticks, and with random interleaving the repetitions of the two take turns
//   probe game [--still]    the game's real window and timer in a round that goes on
//   probe picture           a window that only repaints a picture of the field's size every period
#include "box_presenter.h"
#include "child_process.h"
#include "game_handlers.h"
#include "main_form.h"
#include "peer_window.h"
#include "playfield_image.h"
#include "x_server.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int FrameTimeout = 20000; // ms
constexpr int Grab = SquareSize / 2; // the pointer holds the square this far inside its top-left corner

using Runs = std::vector<double>;

// The window's message box, which a measured round never reaches.
struct RoundEndFails final : BoxPresenter {
    void present(const QString &, const QString &) override
    {
        std::cerr << "probe: a block reached the square\n";
        std::exit(1);
    }
};

// A round that goes on as long as it is measured: blocks of the peer's size and step, and the
// square beyond the field, where no block reaches it (the tick still tests and paints it).
void keepPlaying(GameState &state)
{
    for (TBlock &block : state.blocks) {
        block.Width = block.Height = PeerBlockSize;
        block.Step = PeerStep;
    }
    state.player = {-2 * FieldSize, -2 * FieldSize};
}

// Everything the window sent is on the X server.
void flushToTheServer()
{
    QCoreApplication::processEvents(); // the repaints and relayouts that were asked for
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) // none offscreen
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

int ticks(int argc, char *argv[])
{
    GameState state;
    GameRules game(state);
    RoundEndFails box;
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
    constexpr int TicksPerRepetition = 100;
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
    return 0;
}

// The programs' runs under their names: "start_up.game ...", "start_up.peer ...".
template<std::size_t N>
void print(
    const std::string &figure, const std::array<const char *, N> &names, const std::array<Runs, N> &runs)
{
    for (std::size_t i = 0; i < N; ++i) {
        std::cout << figure << '.' << names[i];
        for (const double run : runs[i])
            std::cout << ' ' << run;
        std::cout << '\n';
    }
}

// A window of one of the programs, in play; its output let go, so only the figures are printed.
struct Player : ChildProcess {
    Player(const QStringList &command)
    {
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        setStandardOutputFile(QProcess::nullDevice());
        start(command);
    }
};

// Each command started in turn, `rounds` times, and measured by `measure` from just before its
// process is made; none when a window shows no whole frame in time.
template<std::size_t N, typename Measure>
std::optional<std::array<Runs, N>> turnAbout(
    XServer &x, const std::array<QStringList, N> &commands, int rounds, Measure measure)
{
    std::array<Runs, N> runs;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t turn = 0; turn < N; ++turn) {
            const std::size_t which = (round + turn) % N;
            QElapsedTimer clock;
            clock.start();
            Player player(commands[which]);
            if (!x.waitForFirstFrame(FrameTimeout))
                return std::nullopt;
            runs[which].push_back(measure(clock, player));
        }
    return runs;
}

// CPU time of all threads of a process so far, in nanoseconds.
double cpuNanoseconds(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

// Start-up: to the window's first whole frame. A first round, not counted, warms the file cache
// and the X server's fonts.
bool startUps(XServer &x, const std::array<QStringList, 2> &commands, int runs)
{
    const auto toFirstFrame = [](const QElapsedTimer &clock, Player &) { return clock.nsecsElapsed() / 1e6; };
    const auto startUp
        = turnAbout(x, commands, 1, toFirstFrame) ? turnAbout(x, commands, runs, toFirstFrame) : std::nullopt;
    if (startUp)
        print("start_up", {"game", "peer"}, *startUp);
    return startUp.has_value();
}

// CPU in play (% of a core): each window alone for `seconds`, from a second after its first frame
// (the game's round starts in it).
bool cpuInPlay(XServer &x, const std::array<QStringList, 3> &commands, int rounds, int seconds)
{
    const auto shares = turnAbout(x, commands, rounds, [seconds](const QElapsedTimer &, Player &player) {
        QThread::msleep(1000);
        QElapsedTimer wall;
        wall.start();
        const double before = cpuNanoseconds(player.processId());
        QThread::sleep(seconds);
        return (cpuNanoseconds(player.processId()) - before) * 100 / wall.nsecsElapsed();
    });
    if (shares) {
        std::cout << "play_seconds " << seconds << '\n';
        print("cpu", {"game", "peer", "picture"}, *shares);
    }
    return shares.has_value();
}

// Pointer move to picture (ms): the game's and the peer's windows side by side, their blocks still.
// In turn, the left button is pressed on the square of one of them, the pointer moves it a few
// pixels diagonally, to and fro across the middle of the field, at a random moment of the tick
// period, and the move is timed until the corner that the square newly covers is red on the X
// server.
bool pointerMoves(XServer &x, const std::array<QStringList, 2> &commands, int moves)
{
    Player game(commands[0]);
    const bool gameShown = x.waitForFirstFrame(FrameTimeout);
    Player peer(commands[1]);
    if (!gameShown || !x.waitForFirstFrame(FrameTimeout))
        return false;
    // The square's corner goes to and fro across the middle fifth of the field, clear of the still
    // blocks; it starts at 0, and the first move, which starts the game's round, is not counted.
    const auto corner = [](int move) {
        const int phase = move % 40 <= 20 ? move % 40 : 40 - move % 40;
        return move < 0 ? 0 : FieldSize * 3 / 10 + FieldSize / 5 * phase / 20;
    };
    QRandomGenerator random(20261216);
    std::array<Runs, 2> latency;
    for (int move = 0; move <= moves; ++move) {
        const int from = corner(move - 1), to = corner(move);
        const int newPixel = to > from ? to + SquareSize - 1 : to;
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (move + turn) % 2;
            const QPoint origin = which == 0 ? QPoint(0, 0) : PeerAt;
            x.movePointer(origin.x() + from + Grab, origin.y() + from + Grab);
            x.pressLeft(true);
            QThread::usleep(random.bounded(TickInterval * 1000));
            QElapsedTimer clock;
            clock.start();
            x.movePointer(origin.x() + to + Grab, origin.y() + to + Grab);
            const bool shown = x.waitForPixel(origin.x() + newPixel, origin.y() + newPixel, 0xff0000, 1000);
            x.pressLeft(false);
            if (!shown)
                return false;
            if (move > 0)
                latency[which].push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    print("pointer", {"game", "peer"}, latency);
    return true;
}

// The game's real window and timer. Unless still, a press starts a round that goes on. Still, the
// blocks stand where the peer's still ones stand, and the pointer starts the round.
int playGame(bool still)
{
    GameState state;
    GameRules game(state);
    RoundEndFails box;
    TForm1 window(game, box);
    if (still) {
        for (int i = 0; i < BlockCount; ++i) {
            const QPoint at = stillBlockAt(i);
            state.blocks[i] = {{at.x(), at.y()}, dirNone, PeerBlockSize, PeerBlockSize, 0};
        }
    } else {
        QTimer::singleShot(300, &window, [&window, &state] {
            QTest::mouseClick(window.img, Qt::LeftButton, {}, QPoint(FieldSize - 1, FieldSize - 1));
            keepPlaying(state);
        });
    }
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}

int playPicture()
{
    QImage picture(FieldSize, FieldSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QLabel view;
    view.setPixmap(QPixmap::fromImage(picture));
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &view, [&view] { view.update(); });
    view.show();
    timer.start(TickInterval);
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("ticks"))
        return ticks(argc, argv);
    if (arguments.value(0) == QLatin1String("game"))
        return playGame(arguments.contains(QStringLiteral("--still")));
    if (arguments.value(0) == QLatin1String("picture"))
        return playPicture();
    if (arguments.value(0) != QLatin1String("measure") || arguments.size() != 7) {
        std::cerr << "usage: probe measure GAME PEER RUNS ROUNDS PLAY_SECONDS MOVES | ticks | game [--still] "
                     "| picture\n";
        return 2;
    }
    XServer x;
    const QString probe = QCoreApplication::applicationFilePath(), peer = arguments[2];
    const QStringList game {probe, QStringLiteral("game")}, still {QStringLiteral("--still")};
    const bool measured = startUps(x, {QStringList {arguments[1]}, {peer}}, arguments[3].toInt())
        && cpuInPlay(
            x, {game, {peer}, {probe, QStringLiteral("picture")}}, arguments[4].toInt(), arguments[5].toInt())
        && pointerMoves(x, {game + still, QStringList {peer} + still}, arguments[6].toInt());
    return measured ? 0 : 1;
}
