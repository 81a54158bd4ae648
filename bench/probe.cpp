// The benchmarks' coordinator: it starts the game, the peer (peer_window.h) and its own window
// modes, each in a process of its own, times them from outside on the X server, and prints the
// measurements as lines of "name value value ..." for bench/table.mjs. Each figure of the game is
// taken turn about with its reference, so a busy moment of the machine falls on both.
//
//   probe measure GAME PEER [--runs N] [--rounds N] [--play-seconds N] [--moves N]
//                           start-up, CPU in play, pointer move to picture
//   probe game [--still] | picture
//                           a window in play: the game's (the real window and timer, a round that
//                           goes on), or one that only repaints a picture of the field's size every
//                           period
#include "child_process.h"
#include "game_handlers.h"
#include "main_form.h"
#include "measured_round.h"
#include "playfield_image.h"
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
#include <iostream>
#include <string>
#include <vector>

namespace
{

constexpr int FrameTimeout = 20000; // ms
constexpr int Grab = 20; // the pointer holds the square this far inside its top-left corner

using Runs = std::vector<double>;

void print(const std::string &name, const Runs &runs)
{
    std::cout << name;
    for (const double run : runs)
        std::cout << ' ' << run;
    std::cout << '\n';
}

// A window of one of the modes below, in play; its output let go, so only the figures are printed.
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
    print("start_up.game", startUp[0]);
    print("start_up.peer", startUp[1]);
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
    print("play_seconds", {static_cast<double>(seconds)});
    print("cpu.game", shares[0]);
    print("cpu.peer", shares[1]);
    print("cpu.picture", shares[2]);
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
    // The square's corner goes to and fro across the middle third of the field, clear of the still
    // blocks; it starts at 0.
    const auto corner = [](int move) {
        const int phase = move % 40 <= 20 ? move % 40 : 40 - move % 40;
        return move < 0 ? 0 : FieldSize * 3 / 10 + FieldSize / 5 * phase / 20;
    };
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
    print("pointer.game", latency[0]);
    print("pointer.peer", latency[1]);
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

// A window that repaints a picture of the field's size every period and does nothing else.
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
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("mode"), QStringLiteral("measure, game or picture"));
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

    if (mode == QLatin1String("game"))
        return playGame(parser.isSet(still));
    if (mode == QLatin1String("picture"))
        return playPicture();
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
