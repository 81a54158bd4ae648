// The benchmarks' one program. As a coordinator it prints the table's rows; the windows it measures
// are its own other modes, so each plays alone in a process of its own, timed from outside:
//
//   probe ticks [--rounds N]                the game's tick and the peer's period, each with its repaint
//   probe measure GAME PEER [--runs N] [--rounds N] [--play-seconds N] [--moves N]
//                                           start-up, CPU in play, pointer move to picture
//   probe game [--still] | picture          a window in play: the game's (the real window and timer,
//                                           a round running), or one that only repaints a picture of
//                                           the field's size every period
//
// The peer (peer_window.h) is a program of its own, as small as the game, for a fair start-up.
//
// Each figure of the game is taken turn about with its reference, so a busy moment of the machine
// falls on both; each ratio carries a 95 % bootstrap interval drawn by whole rounds.
#include "box_presenter.h"
#include "child_process.h"
#include "game_handlers.h"
#include "main_form.h"
#include "peer_window.h"
#include "playfield_image.h"
#include "qt_services.h"
#include "statistics.h"
#include "table.h"
#include "verdict.h"
#include "x_server.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <vector>

namespace
{

constexpr int FrameTimeout = 20000; // ms
constexpr int Grab = 20; // the pointer holds the square this far inside its top-left corner

using Runs = std::vector<double>;

// Everything the game's and the peer's windows sent is on the X server.
void flushToTheServer()
{
    QCoreApplication::processEvents(); // the repaints and relayouts that were asked for
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) // none offscreen
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The window's message box, which a measured round never reaches: a box is only told.
class BoxCall final : public BoxPresenter
{
public:
    explicit BoxCall(std::function<void()> told)
        : m_told(std::move(told))
    {
    }
    void present(const QString &, const QString &) override { m_told(); }

private:
    std::function<void()> m_told;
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

int ticks(int rounds)
{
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
    constexpr int TicksPerRun = 100;
    std::array<Runs, 2> perTick; // game, peer; microseconds
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2;
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < TicksPerRun; ++i) {
                if (which == 0) {
                    window.moverTimer();
                    state.startTick -= TickInterval; // the clock a period on, as in play
                } else {
                    peer.tick(seconds += TickInterval / 1000.0);
                }
                flushToTheServer();
            }
            perTick[which].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e3 / TicksPerRun);
        }
    }
    ratioRow(
        "tick with its repaint (us): game tick / peer period (medians of " + std::to_string(rounds) + ")",
        perTick[0], perTick[1], median, 2, 1.0);
    return roundEnded ? 1 : 0;
}

// A window of one of the modes below, in play; its output let go, so only the rows reach bench/run.
struct Player : ChildProcess {
    Player(const QStringList &command)
    {
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        setStandardOutputFile(QProcess::nullDevice());
        start(command);
    }
};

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

// Start-up: from just before the process is made to its window's first whole frame. The first run
// of each warms the file cache and the X server's fonts.
bool startUps(XServer &x, const std::array<QStringList, 2> &commands, int runs)
{
    std::array<Runs, 2> startUp; // game, peer; ms
    for (int run = -1; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (run + 1 + turn) % 2;
            QElapsedTimer clock;
            clock.start();
            Player player(commands[which]);
            if (!x.waitForFirstFrame(FrameTimeout))
                return false;
            if (run >= 0)
                startUp[which].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    // The game reads its icon, finds its panel's face and centres its window, which the peer leaves
    // out: about a millisecond. Only a start-up shown to be slower fails.
    ratioRow(
        "start to first frame (ms): game / peer (medians of " + std::to_string(runs) + "; undecided passes)",
        startUp[0], startUp[1], median, 2, 1.1);
    return true;
}

// CPU in play: each window plays alone for `seconds`, from a second after its first frame (the
// game's round starts in it), round after round, the order turning by one each round.
bool cpuInPlay(XServer &x, const std::array<QStringList, 3> &commands, int rounds, int seconds)
{
    std::array<Runs, 3> shares; // game, peer, picture window; % of a core
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (round + turn) % 3;
            Player player(commands[which]);
            if (!x.waitForFirstFrame(FrameTimeout))
                return false;
            QThread::msleep(1000);
            QElapsedTimer wall;
            wall.start();
            const double before = cpuNanoseconds(player.processId());
            QThread::sleep(seconds);
            shares[which].push_back(
                (cpuNanoseconds(player.processId()) - before) * 100 / wall.nsecsElapsed());
        }
    }
    const std::string periods
        = " (means of " + std::to_string(rounds) + " x " + std::to_string(seconds) + " s)";
    ratioRow("CPU in play (% of a core): game / peer" + periods, shares[0], shares[1], mean, 2, 1.0);
    ratioRow("CPU in play (% of a core): game / picture-only window" + periods, shares[0], shares[2], mean, 2,
        1.3);
    return true;
}

// Pointer move to picture: the game's and the peer's windows stand side by side with their blocks
// still. In turn, the left button is pressed on the square of one of them, the pointer moves it a
// few pixels diagonally, to and fro through the middle of the field, and the move is timed until
// the corner that the square newly covers is red on the X server. The moves come at random moments
// of the tick period.
bool pointerMoves(XServer &x, const std::array<QStringList, 2> &commands, int moves)
{
    Player game(commands[0]);
    const bool gameShown = x.waitForFirstFrame(FrameTimeout);
    Player peer(commands[1]);
    if (!gameShown || !x.waitForFirstFrame(FrameTimeout))
        return false;
    constexpr std::uint32_t Red = 0xff0000;
    // The square's corner keeps to 90 ... 150, clear of the still blocks; it starts at 0.
    const auto corner
        = [](int move) { return move < 0 ? 0 : 90 + 3 * (move % 40 <= 20 ? move % 40 : 40 - move % 40); };
    QRandomGenerator random(20261216);
    std::array<Runs, 2> latency; // game, peer; ms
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
            const bool shown = x.waitForPixel(origin.x() + newPixel, origin.y() + newPixel, Red, 1000);
            x.pressLeft(false);
            if (!shown)
                return false;
            if (move > 0) // the first, from the corner of the field, starts the game's round
                latency[which].push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    const std::string times = " (" + std::to_string(moves) + " moves)";
    // The game draws the square only in its tick, so the slowest moves wait a whole period.
    constexpr double SlowestMove = TickInterval + 2.0; // ms
    ratioRow(
        "pointer move to picture (ms), median: game / peer" + times, latency[0], latency[1], median, 2, 1.0);
    const Statistic p99 = [](const Runs &runs) { return percentile(runs, 99); };
    const Interval interval = roundedOutward(bootstrapInterval(latency[0], p99), 2);
    printRow("pointer move to picture (ms), p99: game / peer" + times,
        fixed(p99(latency[0]), 2) + " " + intervalText(interval), fixed(p99(latency[1]), 2),
        fixed(p99(latency[0]) / p99(latency[1]), 2) + "x", "<= " + fixed(SlowestMove, 0) + " ms",
        verdictText(judgeAtMost(interval, SlowestMove)));
    return true;
}

// The game's real window and timer in play. Unless still, a press starts a round that goes on. Still,
// the blocks stand where the peer's still ones stand, and the pointer starts the round.
int playGame(bool still)
{
    GameState state;
    GameRules game(state);
    BoxCall box([] {
        std::cerr << "probe: a block reached the square\n";
        std::exit(1);
    });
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

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("ticks, measure, game or picture"));
    const auto number = [&parser](const char *name, const char *value) {
        QCommandLineOption option(
            QString::fromLatin1(name), {}, QStringLiteral("N"), QString::fromLatin1(value));
        parser.addOption(option);
        return option;
    };
    const QCommandLineOption still(QStringLiteral("still"), QStringLiteral("blocks stand still"));
    parser.addOption(still);
    const QCommandLineOption runs = number("runs", "31"), rounds = number("rounds", "10"),
                             playSeconds = number("play-seconds", "4"), moves = number("moves", "300");
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    const QString mode = arguments.value(0);
    const auto value = [&parser](const QCommandLineOption &option) { return parser.value(option).toInt(); };

    if (mode == QLatin1String("ticks"))
        return ticks(parser.isSet(rounds) ? value(rounds) : 31);
    if (mode == QLatin1String("game"))
        return playGame(parser.isSet(still));
    if (mode == QLatin1String("picture")) {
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
    if (mode != QLatin1String("measure") || arguments.size() != 3)
        parser.showHelp(2);
    XServer x;
    const QString probe = QCoreApplication::applicationFilePath(), peer = arguments[2];
    const QString stillBlocks = QStringLiteral("--still");
    const bool measured = startUps(x, {QStringList {arguments[1]}, {peer}}, value(runs))
        && cpuInPlay(x,
            {QStringList {probe, QStringLiteral("game")}, {peer}, {probe, QStringLiteral("picture")}},
            value(rounds), value(playSeconds))
        && pointerMoves(
            x, {QStringList {probe, QStringLiteral("game"), stillBlocks}, {peer, stillBlocks}}, value(moves));
    return measured ? 0 : 1;
}
