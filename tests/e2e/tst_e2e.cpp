// The game as a person plays it: the real program on a real desktop, real pointer and key input
// through XTEST (xdotool), and what the screen shows read back as pixels (its text through optical
// character recognition, as screen_text.h tells). It runs on a private X display of its own
// (`tools/x-display tst_e2e ...`). One set of scenarios for every desktop; the command line (or the
// environment) chooses the desktop and the program:
//
//   --desktop=x11|wayland      QUADERFLUCHT_E2E_DESKTOP       (default x11)
//   --program=PATH             QUADERFLUCHT_E2E_PROGRAM       (default the game of this build)
//   --launcher=COMMAND         QUADERFLUCHT_E2E_LAUNCHER      run in front of the program, e.g. "wine"
//   --qt-platform=NAME         QUADERFLUCHT_E2E_QT_PLATFORM   (default the desktop's: xcb, wayland)
//   --start-seconds=N          QUADERFLUCHT_E2E_START_SECONDS time for the first picture to appear (default
//   60)
#include "block_reach.h"
#include "child_process.h"
#include "clock_reading.h"
#include "constants.h"
#include "desktop.h"
#include "screen_text.h"
#include "waiting.h"

#include <QCommandLineParser>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace
{

using namespace std::chrono_literals;

// The room that a desktop gives the game's windows.
constexpr int DesktopWidth = 800;
constexpr int DesktopHeight = 600;
constexpr int Left = 1, Middle = 2, Right = 3; // X button numbers
// A scenario that a touching block spoils is played again on the next round, up to this many times.
// Each try is planned to keep the square out of the blocks' reach, so running out of tries means
// that the game keeps ending rounds it should not.
constexpr int MostAttempts = 25;
// How long the tests wait for what must come: enough for a machine under full load. Waiting costs
// nothing when it comes at once.
constexpr auto Patience = 30s;

struct Options {
    std::string desktop = "x11";
    std::string program = QUADERFLUCHT_BINARY;
    std::vector<std::string> launcher;
    std::string qtPlatform; // empty: the desktop's own
    std::chrono::seconds startTime {60};
};
Options options;
std::unique_ptr<Desktop> desktop;

// Whether the program draws its windows' frames itself (Windows under Wine) rather than leaving
// them to the desktop.
bool programDrawsItsFrame()
{
    return options.qtPlatform == "windows";
}

// The square's drawn pixels with its corner there.
Box squareAt(Corner corner)
{
    return Box {corner.x, corner.y, corner.x + SquareSize - 1, corner.y + SquareSize - 1};
}

std::string describe(Corner corner)
{
    return "(" + std::to_string(corner.x) + "," + std::to_string(corner.y) + ")";
}

// Whether a title bar that the game draws shows the active look: Qt draws its title and buttons
// black in the active window and grey in an inactive one (the icon at its left looks the same in both).
bool looksActive(const Screenshot &titleBar)
{
    constexpr int iconWidth = 40;
    return !titleBar.crop(iconWidth, 0, titleBar.width() - iconWidth, titleBar.height())
                .darkAreas(3 * 90)
                .empty();
}

// Whether the C library can give a program that locale, as the game will look for it (LOCPATH
// included): where it cannot, the game runs in the C locale without a word, and a test of the
// regional settings would pass without them.
bool localeAvailable(const std::string &name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), locale_t {});
    if (locale == locale_t {})
        return false;
    freelocale(locale);
    return true;
}

// A path in the temporary folder for a picture kept from a failed test, named after the test.
std::filesystem::path keptPicturePath(const std::string &what)
{
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-'); // a parameterised test's name holds a slash
    return std::filesystem::temp_directory_path()
        / ("quaderflucht-e2e-" + (programDrawsItsFrame() ? std::string("wine") : options.desktop) + "-" + test
            + (what.empty() ? "" : "-" + what) + ".ppm");
}

// Where to hold the square (grabbed at its centre) so that it covers a block of the picture.
std::pair<int, int> pointerOnABlock(const Screenshot &picture)
{
    // The topmost-leftmost blue pixel is some block's top-left corner, and every block is at
    // least 20 x 20: ten pixels in from it lies inside that block.
    const auto corner = picture.firstPixelOf(Blue).value_or(std::pair {FieldSize / 2, FieldSize / 2});
    return {withinMargin(corner.first + 10 - SquareSize / 2) + SquareSize / 2,
        withinMargin(corner.second + 10 - SquareSize / 2) + SquareSize / 2};
}

class GameTest : public ::testing::Test
{
protected:
    virtual std::string locale() const { return "de_DE.UTF-8"; }

    void SetUp() override
    {
        ASSERT_TRUE(desktop && desktop->running())
            << "the desktop \"" << options.desktop
            << "\" did not start on the X display in DISPLAY (tools/x-display gives the suite one)";
        const char *const localePath = std::getenv("LOCPATH");
        ASSERT_TRUE(localeAvailable(locale()))
            << "the locale " << locale() << " is not on this machine (LOCPATH "
            << (localePath ? localePath : "not set") << ")";
        releaseButtons();
        park();
        // The scenario before ended its game; the desktop may still show its window for a moment.
        ASSERT_TRUE(waitUntil([&] { return desktop->bare(); }, Patience))
            << "a window stayed on the screen after its program had gone";
        QStringList command;
        for (const std::string &word : options.launcher)
            command.append(QString::fromStdString(word));
        command.append(QString::fromStdString(options.program));
        const std::string qtPlatform
            = options.qtPlatform.empty() ? desktop->qtPlatform() : options.qtPlatform;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromStdString(qtPlatform));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromStdString(locale()));
        environment.insert(QStringLiteral("LANG"), QString::fromStdString(locale()));
        desktop->programStarting();
        game = std::make_unique<ChildProcess>();
        game->setProcessEnvironment(environment);
        game->setProcessChannelMode(QProcess::ForwardedChannels); // its messages go to the test's log
        game->start(command);
        ASSERT_TRUE(waitUntil(
            [&] { return desktop->hasWindow("Quaderflucht") || gameExitCode(0ms); }, options.startTime))
            << "the game's window did not appear";
        ASSERT_FALSE(gameExitCode(0ms)) << "the game ended at start-up";
        ASSERT_TRUE(waitUntil([&] { return locateField(); }, options.startTime))
            << "no first picture: no field with the red square at its corner";
        // A window may show its contents in steps as it opens: judge the first picture once it rests.
        const auto field = settled([&] { return this->field(); });
        const auto bar = settled([&] { return this->bar(); });
        ASSERT_TRUE(field && bar) << "the first picture kept changing";
        firstField = *field;
        firstBar = *bar;
    }

    void TearDown() override
    {
        if (!desktop || !desktop->running())
            return;
        releaseButtons();
        if (HasFailure())
            desktop->grab(desktop->screen()).writePpm(keptPicturePath({}));
        // A game that a test left running is killed, as a test that fails leaves it in any state.
        if (game) {
            game->kill();
            game->waitForFinished();
        }
    }

    // The game's exit code once it has ended, waiting at most that long: 128 + the signal's number
    // when a signal ended it, 127 when it could not start, as a shell tells them. None while it runs.
    std::optional<int> gameExitCode(std::chrono::milliseconds wait) const
    {
        if (game->error() == QProcess::FailedToStart)
            return 127;
        if (game->state() != QProcess::NotRunning && !game->waitForFinished(static_cast<int>(wait.count())))
            return std::nullopt;
        return game->exitStatus() == QProcess::NormalExit ? game->exitCode() : 128 + game->exitCode();
    }

    std::optional<DesktopWindow> mainWindow() const
    {
        const auto windows = desktop->windowsTitled("Quaderflucht");
        return windows.empty() ? std::nullopt : std::optional(windows.front());
    }
    bool roundEnded() const { return desktop->hasWindow("Ende"); }
    // A new round at rest: the square at the corner and the clock text of the first picture.
    bool freshRoundShown() const { return field().boundsOf(Red) == squareAt({0, 0}) && bar() == firstBar; }

    // The field is where the game's window shows the red square at the corner of a field of pixels
    // of the game's colours alone: the first picture of a round. It is looked for in the window
    // of the game just started, wherever the desktop has put it: the screen may still show the window
    // of the game before, which the desktop fades out after its program has gone.
    bool locateField()
    {
        const auto window = mainWindow();
        if (!window)
            return false;
        const Screenshot contents = desktop->grab(window->content);
        int found = 0;
        for (const Box &red : contents.areasOf(Red)) {
            if (red.width() != SquareSize || red.height() != SquareSize)
                continue;
            const Screenshot area = contents.crop(red.left, red.top, FieldSize, FieldSize);
            if (area.count(Black) + area.count(Red) + area.count(Blue) == FieldSize * FieldSize) {
                origin = {window->content.left + red.left, window->content.top + red.top};
                ++found;
            }
        }
        return found == 1;
    }

    // The playfield and the status bar as the screen shows them.
    Screenshot field() const
    {
        return desktop->grab(
            Box {origin.first, origin.second, origin.first + FieldSize - 1, origin.second + FieldSize - 1});
    }
    Box barArea() const
    {
        return Box {origin.first, origin.second + FieldSize, origin.first + FieldSize - 1,
            origin.second + GameHeight - 1};
    }
    Screenshot bar() const { return desktop->grab(barArea()); }
    // The field where no box covers it: a box over the field shows itself there, and it may change
    // while it waits (a glowing button, say).
    Screenshot uncoveredField() const
    {
        Screenshot picture = field();
        for (const DesktopWindow &box : desktop->windowsTitled("Ende"))
            picture.blankOut(Box {box.area.left - origin.first, box.area.top - origin.second,
                box.area.right - origin.first, box.area.bottom - origin.second});
        return picture;
    }

    // Pointer positions in playfield pixels; they may lie outside the window.
    std::vector<std::string> moveTo(int x, int y) const
    {
        return {"mousemove", std::to_string(origin.first + x), std::to_string(origin.second + y)};
    }
    // Where the pointer holds the square at that corner when it was grabbed at (10, 20).
    std::vector<std::string> holding(Corner corner) const { return moveTo(corner.x + 10, corner.y + 20); }
    // A playfield column left or right of the window, wherever the desktop has room for the pointer.
    int outsideColumn() const
    {
        const Box area = desktop->pointerArea();
        return origin.first - 80 >= area.left ? -80 : std::min(380, area.right - origin.first);
    }
    // A playfield column right of the window, as far as the desktop has room for the pointer.
    int rightOfTheWindow() const { return std::min(380, desktop->pointerArea().right - origin.first); }
    void act(std::initializer_list<std::vector<std::string>> steps) const
    {
        std::vector<std::string> chained;
        for (const auto &step : steps)
            chained.insert(chained.end(), step.begin(), step.end());
        xdotool(chained);
    }
    static std::vector<std::string> down(int button) { return {"mousedown", std::to_string(button)}; }
    static std::vector<std::string> up(int button) { return {"mouseup", std::to_string(button)}; }
    static void releaseButtons() { xdotool({"mouseup", "1", "mouseup", "2", "mouseup", "3"}); }
    // The pointer to where it rests between sequences of input, away from every window.
    static void park() { desktop->restPointer(); }

    // Dismisses the box with the keyboard, as a player presses Enter, and waits for the new round
    // that follows it. A key that comes before the box is on the screen and has the keyboard is lost,
    // so it is pressed again while the box stays. The box counts as gone only once the new round
    // shows: a window may be known to the desktop a while before it appears on the screen.
    bool dismissBox()
    {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const auto boxes = desktop->windowsTitled("Ende");
            if (!boxes.empty())
                desktop->pressReturn(boxes.front());
            if (waitUntil([&] { return !roundEnded() && freshRoundShown(); }, 1s))
                return true;
        }
        return false;
    }

    // Whether the box that came after a close stayed until Enter dismissed it, rather than going
    // with the program. The close and a touching block may cross: a close that the game takes
    // first ends it all the same, although the touch's tick, which runs before the loop takes the
    // quit request, opens the box a moment before the end; a box that comes first refuses the close.
    bool boxOutlivedTheClose()
    {
        // The click that closes may have taken the keyboard from the box.
        if (const auto boxes = desktop->windowsTitled("Ende"); !boxes.empty())
            desktop->giveKeyboard(boxes.front());
        const auto ended = [&] { return gameExitCode(0ms).has_value(); };
        return waitUntil(
                   [&] {
                       if (const auto boxes = desktop->windowsTitled("Ende"); !boxes.empty())
                           desktop->pressReturn(boxes.front());
                       return waitUntil([&] { return ended() || (!roundEnded() && freshRoundShown()); }, 1s);
                   },
                   Patience)
            && !ended();
    }

    // Waits until the clock in the status bar has changed `count` times: that many ticks have run
    // since the call, whatever the load on the machine. False if the round ended or the ticks stopped.
    bool ticksPass(int count)
    {
        Screenshot last = bar();
        int seen = 0;
        return waitUntil(
                   [&] {
                       if (roundEnded())
                           return true;
                       Screenshot now = bar();
                       if (!(now == last)) {
                           ++seen;
                           last = std::move(now);
                       }
                       return seen >= count;
                   },
                   Patience)
            && seen >= count;
    }

    // The bar as a tick has just drawn it, and when it changed: after the start of the grab that
    // still showed the clock before, and before the end of the one that showed it new. A machine
    // under load may take long between grabs; the moment then says so. None if the round ended or
    // the ticks stopped.
    std::optional<std::pair<Screenshot, Moment>> freshBar()
    {
        Screenshot last;
        Moment lastGrabbed = timed([&] { last = bar(); });
        std::optional<std::pair<Screenshot, Moment>> fresh;
        waitUntil(
            [&] {
                if (roundEnded())
                    return true;
                Screenshot now;
                const Moment grabbed = timed([&] { now = bar(); });
                if (now == last) {
                    lastGrabbed = grabbed;
                    return false;
                }
                fresh.emplace(std::move(now), Moment {lastGrabbed.earliest, grabbed.latest});
                return true;
            },
            Patience);
        return fresh;
    }

    // The time in a line of clock text that the picture shows after `prefix`, in hundredths of a
    // second. A text of another shape fails the test, and the picture is kept beside its screenshot:
    // a misreading is a failure to look at, never a reason to read again.
    std::optional<int> timeShown(
        const Screenshot &picture, const std::string &prefix, char decimal, const std::string &where)
    {
        std::string read;
        for (const ReadText &text : readLines(picture, ClockLetters)) {
            if (const auto shown = hundredthsShown(text.text, prefix, decimal))
                return shown;
            read += (read.empty() ? "" : ", ") + (text.error.empty() ? "\"" + text.text + "\"" : text.error);
        }
        const auto kept = keptPicturePath(where);
        picture.writePpm(kept);
        ADD_FAILURE() << where << ": no line of the shape \"" << prefix << "d" << decimal
                      << "dd Sekunden\" in what was read: " << (read.empty() ? "no text" : read)
                      << "; the picture is kept in " << kept;
        return std::nullopt;
    }
    // The characters of the clock texts, in every locale of the tests, and of the box's line.
    static constexpr const char *ClockLetters = "0123456789,. DeinZt:Sekund";

    // A picture once the screen has stopped changing for a moment (as a window opens, say).
    static std::optional<Screenshot> settled(const std::function<Screenshot()> &picture)
    {
        Screenshot last = picture();
        std::optional<Screenshot> rested;
        waitUntil(
            [&] {
                std::this_thread::sleep_for(100ms);
                Screenshot now = picture();
                if (now == last)
                    rested = std::move(now);
                else
                    last = std::move(now);
                return rested.has_value();
            },
            Patience);
        return rested;
    }

    // Waits for the square to be drawn there; false, with what was seen last, if it is not.
    bool squareShownAt(Corner corner, Box &seen)
    {
        return waitUntil(
                   [&] {
                       seen = field().boundsOf(Red);
                       return seen == squareAt(corner) || roundEnded();
                   },
                   Patience)
            && seen == squareAt(corner);
    }

    // A scenario with a dragged square runs as attempts. An attempt that a block spoils by touching
    // the square (the round ended under it) is not a failure: the next round is laid out and the
    // scenario runs again. Only what the game does wrong while no block touched fails the test.
    enum class Attempt { done, spoiled };

    // A check has failed: that is the game's fault unless the round has ended under it.
    Attempt failedUnlessTouched(const std::string &failure)
    {
        if (waitUntil([&] { return roundEnded(); }, Patience))
            return Attempt::spoiled;
        ADD_FAILURE() << failure;
        return Attempt::done;
    }
    // The square dragged to a corner and seen there.
    std::optional<Attempt> dragFailed(Corner corner)
    {
        Box seen;
        if (squareShownAt(corner, seen))
            return std::nullopt;
        return failedUnlessTouched(
            "square at " + ::describe(seen) + ", expected " + ::describe(squareAt(corner)));
    }
    // The square still at a corner after two more ticks.
    std::optional<Attempt> squareMoved(Corner corner, const std::string &what)
    {
        if (!ticksPass(2))
            return failedUnlessTouched("the ticks stopped");
        const Box seen = field().boundsOf(Red);
        if (seen == squareAt(corner))
            return std::nullopt;
        return failedUnlessTouched(
            what + ": square at " + ::describe(seen) + ", expected " + describe(corner));
    }
    // A corner for the square that the blocks of the picture reach last.
    Corner plan(const Screenshot &picture, const std::vector<Corner> &awayFrom = {{0, 0}})
    {
        const Corner corner = safestCorner(picture, awayFrom);
        plannedTicks.push_back(safeTicks(clearance(picture.areasOf(Blue), corner)));
        return corner;
    }

    void playUntilDone(const std::function<Attempt()> &scenario)
    {
        for (int attempt = 1; attempt <= MostAttempts; ++attempt) {
            plannedTicks.clear();
            if (scenario() == Attempt::done || HasFailure())
                return;
            std::cout << "attempt " << attempt
                      << " ended by a touching block; the square was planned clear for";
            for (const int ticks : plannedTicks)
                std::cout << ' ' << ticks;
            std::cout << " ticks" << std::endl;
            releaseButtons();
            park();
            // A click on the game's window (to close it, say) may have taken the keyboard from the box.
            if (const auto boxes = desktop->windowsTitled("Ende"); !boxes.empty())
                desktop->giveKeyboard(boxes.front());
            ASSERT_TRUE(dismissBox()) << "the box stayed";
            ASSERT_TRUE(waitUntil([&] { return freshRoundShown(); }, Patience))
                << "no fresh round after the box";
        }
        FAIL() << "a block touched the square in each of " << MostAttempts << " attempts";
    }

    std::unique_ptr<ChildProcess> game;
    std::pair<int, int> origin;
    Screenshot firstField, firstBar;
    std::vector<int> plannedTicks;
};

} // namespace

TEST_F(GameTest, clientAreaIsTheFieldAndTheStatusBarWithTheFieldAtItsTopLeft)
{
    const auto window = mainWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->content.width(), FieldSize);
    EXPECT_EQ(window->content.height(), GameHeight);
    EXPECT_EQ(origin, std::pair(window->content.left, window->content.top));
}

TEST_F(GameTest, windowOpensCentred)
{
    if (!desktop->placesWindowsWhereAsked())
        GTEST_SKIP() << "on this desktop the compositor places the windows";
    const auto window = mainWindow();
    ASSERT_TRUE(window);
    const int left = (desktop->screen().width() - window->area.width()) / 2;
    const int top = (desktop->screen().height() - window->area.height()) / 2;
    if (!programDrawsItsFrame()) {
        // No window manager here, so no frame: the outer size is the client area.
        EXPECT_EQ(std::pair(window->area.left, window->area.top), std::pair(left, top));
        return;
    }
    // Windows counts its own frame in the outer size that start-up centres, but without a window
    // manager Wine shows only the client area: it sits in the middle across, and lower by about half
    // a title bar (the frame's top) than a frameless window would.
    EXPECT_EQ(window->area.left, left);
    EXPECT_GE(window->area.top, top + 5);
    EXPECT_LE(window->area.top, top + 20);
}

namespace
{

// The numbers of an X property of the window, as signed 32-bit values; none if it has none.
std::vector<long> windowProperty(unsigned long window, const std::string &name)
{
    const QString property = QString::fromStdString(name);
    const CommandResult result = runCommand(
        {QStringLiteral("xprop"), QStringLiteral("-id"), QString::number(window), QStringLiteral("-notype"),
            QStringLiteral("-f"), property, QStringLiteral("32i"), QStringLiteral("=$0+\n"), property},
        QProcess::ForwardedErrorChannel);
    std::vector<long> numbers;
    const std::string output = result.output.toStdString();
    const auto equals = output.find('=');
    if (result.exitCode != 0 || equals == std::string::npos)
        return numbers;
    std::istringstream values(output.substr(equals + 1));
    std::string value;
    while (std::getline(values, value, ','))
        numbers.push_back(std::stol(value, nullptr, 0));
    return numbers;
}

} // namespace

// The frame is fixed: the window asks the window manager for one size only (minimum and maximum
// size both the window's, in the size hints: what a window manager obeys), and offers no
// minimising or maximising. Under Wine these hints exist only for a fixed-size Windows frame.
TEST_F(GameTest, windowAsksTheWindowManagerForAFixedFrame)
{
    const auto window = mainWindow();
    ASSERT_TRUE(window);
    if (window->id == 0)
        GTEST_SKIP() << "no X window to ask: the compositor keeps the size hints";
    // WM_SIZE_HINTS: flags, four obsolete fields, then minimum and maximum width and height.
    const std::vector<long> hints = windowProperty(window->id, "WM_NORMAL_HINTS");
    ASSERT_GE(hints.size(), 9u);
    constexpr long minimumGiven = 16, maximumGiven = 32;
    EXPECT_EQ(hints[0] & (minimumGiven | maximumGiven), minimumGiven | maximumGiven);
    EXPECT_EQ(
        std::pair(hints[5], hints[6]), std::pair(long(window->area.width()), long(window->area.height())));
    EXPECT_EQ(std::pair(hints[7], hints[8]), std::pair(hints[5], hints[6]));
    // _MOTIF_WM_HINTS: flags, functions, decorations. Where the window states its functions,
    // closing is among them, minimising and maximising are not. Qt states them for a window that
    // leaves any out; a window that states none is offered them all.
    const std::vector<long> motif = windowProperty(window->id, "_MOTIF_WM_HINTS");
    constexpr long functionsGiven = 1, all = 1, minimize = 8, maximize = 16, close = 32;
    const bool statesFunctions = motif.size() >= 2 && (motif[0] & functionsGiven);
    if (!programDrawsItsFrame()) {
        ASSERT_TRUE(statesFunctions);
    }
    if (statesFunctions) {
        EXPECT_FALSE(motif[1] & all);
        EXPECT_EQ(motif[1] & (minimize | maximize | close), close);
    }
}

// The frame's decorations: the caption with its window menu, nothing more (no minimising or
// maximising button; that the window can be closed is windowAsksTheWindowManagerForAFixedFrame's
// part). Under Wine they are the Windows frame's, as the window's flags make it.
TEST_F(GameTest, frameShowsTheCaptionWithItsMenuAndNoOtherButtons)
{
    const auto window = mainWindow();
    ASSERT_TRUE(window);
    if (window->id == 0)
        GTEST_SKIP() << "no X window to ask: the compositor draws the frame";
    const std::vector<long> motif = windowProperty(window->id, "_MOTIF_WM_HINTS");
    constexpr long decorationsGiven = 2;
    ASSERT_TRUE(motif.size() >= 3 && (motif[0] & decorationsGiven));
    constexpr long all = 1, title = 8, menu = 16, minimize = 32, maximize = 64;
    EXPECT_EQ(motif[2] & (all | title | menu | minimize | maximize), title | menu);
}

// The title bar and the task bar show the game's icon: the window carries it, at the sizes that
// the icon files hold.
TEST_F(GameTest, windowCarriesTheGamesIcon)
{
    const auto window = mainWindow();
    ASSERT_TRUE(window);
    if (window->id == 0)
        GTEST_SKIP() << "no X window to ask: the compositor takes the icon from the desktop entry";
    // _NET_WM_ICON: width, height, then that many ARGB pixels, for each image in turn.
    const std::vector<long> icon = windowProperty(window->id, "_NET_WM_ICON");
    std::vector<std::pair<long, long>> sizes;
    for (std::size_t at = 0; at + 2 <= icon.size(); at += 2 + std::size_t(icon[at] * icon[at + 1])) {
        sizes.emplace_back(icon[at], icon[at + 1]);
        const long pixels = icon[at] * icon[at + 1];
        ASSERT_LE(at + 2 + std::size_t(pixels), icon.size());
        // The drawing on a transparent ground: clear corners, an opaque middle.
        const auto alpha
            = [&](long x, long y) { return (icon[at + 2 + std::size_t(y * icon[at] + x)] >> 24) & 0xFF; };
        EXPECT_EQ(alpha(0, 0), 0) << icon[at] << " x " << icon[at + 1];
        EXPECT_EQ(alpha(icon[at] / 2, icon[at + 1] / 2), 0xFF) << icon[at] << " x " << icon[at + 1];
    }
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::pair(16L, 16L)), sizes.end());
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::pair(32L, 32L)), sizes.end());
}

// The window names the game's desktop entry, where the desktop takes the name and the icon that it
// shows for the running game from.
TEST_F(GameTest, windowNamesTheGamesDesktopEntry)
{
    const std::optional<std::string> entry = desktop->desktopEntryOf("Quaderflucht");
    if (!entry)
        GTEST_SKIP() << "this desktop asks the window for no desktop entry";
    EXPECT_EQ(*entry, QUADERFLUCHT_APP_ID);
}

TEST_F(GameTest, firstPictureIsBlackFieldRedSquareAtOriginBlueBlocksAndTheClockText)
{
    const Screenshot &picture = firstField;
    EXPECT_EQ(picture.boundsOf(Red), squareAt({0, 0}));
    EXPECT_EQ(picture.count(Red), SquareSize * SquareSize);
    const std::vector<Box> blocks = picture.areasOf(Blue);
    EXPECT_GE(blocks.size(), 1u);
    EXPECT_LE(blocks.size(), std::size_t {BlockCount}); // overlapping blocks show as one area
    const Box all = picture.boundsOf(Blue);
    // Clear of the square, the field's last row and column free.
    EXPECT_GE(all.left, SquareSize);
    EXPECT_GE(all.top, SquareSize);
    EXPECT_LE(all.right, FieldSize - 2);
    EXPECT_LE(all.bottom, FieldSize - 2);
    // The clock text: dark pixels at the bar's right end, none at its left.
    int textLeft = FieldSize, textRight = -1;
    for (int y = 4; y < StatusBarHeight - 2; ++y)
        for (int x = 2; x < FieldSize - 2; ++x) {
            const Rgb p = firstBar.at(x, y);
            if (p.r + p.g + p.b < 3 * 100) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
    EXPECT_GE(textRight, FieldSize - 15) << "text flush right";
    EXPECT_GT(textLeft, FieldSize / 2) << "text of about 80 pixels, whole";
}

TEST_F(GameTest, nothingMovesBeforeAPress)
{
    act({moveTo(20, 20), moveTo(150, 150), moveTo(250, 30)}); // pointer movement is no press
    park(); // where a desktop draws the pointer into the picture, it leaves the field
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(field(), firstField);
    EXPECT_EQ(bar(), firstBar);
}

TEST_F(GameTest, aPressStartsTheBlocksAndTheClock)
{
    act({moveTo(FieldSize / 2, 10), down(Right), up(Right)}); // the square's rows hold no block at rest
    park();
    EXPECT_TRUE(waitUntil([&] { return roundEnded() || !(field() == firstField); }, Patience))
        << "nothing moved";
    EXPECT_TRUE(waitUntil([&] { return roundEnded() || !(bar() == firstBar); }, Patience))
        << "the clock stood";
}

TEST_F(GameTest, squareFollowsThePointerAtItsGrabOffset)
{
    playUntilDone([&] {
        const Corner target = plan(field());
        // Grabbed at (10, 20): the corner stays 10 left of and 20 above the pointer.
        act({moveTo(10, 20), down(Left), holding(target)});
        if (const auto failed = dragFailed(target))
            return *failed;
        act({up(Left)});
        return Attempt::done;
    });
}

TEST_F(GameTest, moveThatWouldLeaveTheFieldIsRefusedAndTheSquareJumpsBackLater)
{
    playUntilDone([&] {
        const Corner first = plan(field());
        act({moveTo(10, 20), down(Left), holding(first)});
        if (const auto failed = dragFailed(first))
            return *failed;
        act({moveTo(5, first.y + 20)}); // candidate (-5, y): refused on both axes
        if (const auto failed = squareMoved(first, "the square slid along the edge"))
            return *failed;
        act({moveTo(outsideColumn(), first.y + 20)}); // outside the window, still held
        if (const auto failed = squareMoved(first, "the square moved with the pointer outside"))
            return *failed;
        const Corner second = plan(field(), {first});
        act({holding(second)}); // back where the candidate is valid: it jumps there
        if (const auto failed = dragFailed(second))
            return *failed;
        act({up(Left)});
        return Attempt::done;
    });
}

TEST_F(GameTest, leftReleaseOutsideTheWindowEndsTheHold)
{
    playUntilDone([&] {
        const Corner first = plan(field());
        act({moveTo(10, 20), down(Left), holding(first)});
        if (const auto failed = dragFailed(first))
            return *failed;
        const Corner second = plan(field(), {first});
        act({moveTo(outsideColumn(), 60), up(Left), holding(second)});
        if (const auto failed = squareMoved(first, "the square followed after the release"))
            return *failed;
        return Attempt::done;
    });
}

TEST_F(GameTest, rightPressDoesNotCaptureSoItsReleaseOutsideIsNotSeen)
{
    playUntilDone([&] {
        const Corner first = plan(field());
        act({moveTo(10, 20), down(Right), holding(first)});
        if (const auto failed = dragFailed(first))
            return *failed;
        // Released outside the window, to its right: the game never learns of it, so the hold goes
        // on and the square follows the pointer over the field with no button held, from the first
        // step back on. (The first move back over the window is the one that a platform may take
        // for the pointer's mere return and swallow.)
        act({moveTo(rightOfTheWindow(), 60), up(Right)});
        std::vector<Corner> visited {first};
        for (int step = 0; step < 3; ++step) {
            const Corner next = plan(field(), visited);
            act({holding(next)});
            if (const auto failed = dragFailed(next))
                return *failed;
            visited.push_back(next);
        }
        // A click over the field ends it.
        const Corner last = visited.back();
        const Corner after = plan(field(), visited);
        act({down(Right), up(Right), holding(after)});
        if (const auto failed = squareMoved(last, "the square followed after the release"))
            return *failed;
        return Attempt::done;
    });
}

TEST_F(GameTest, touchOpensEndeAndOnceDismissedAFreshRoundWaits)
{
    // Where the game draws its own title bar, it shows the active look again once the box has given
    // the keyboard back.
    const auto titleBar = desktop->titleBar(*mainWindow());
    const auto [x, y] = pointerOnABlock(firstField);
    act({moveTo(20, 20), down(Left), moveTo(x, y), up(Left)});
    ASSERT_TRUE(waitUntil([&] { return roundEnded(); }, Patience)) << "no box";
    // While the box is up the bar shows the final time (the window may be repainted a moment after
    // the box appears), and no tick runs.
    EXPECT_TRUE(waitUntil([&] { return !(bar() == firstBar); }, Patience)) << "the bar kept 0,00 Sekunden";
    park();
    const auto during = settled([&] { return uncoveredField(); });
    ASSERT_TRUE(during) << "the field kept changing while the box was up";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(uncoveredField(), *during);
    ASSERT_TRUE(dismissBox()) << "the box stayed";
    if (desktop->givesKeyboardFocus()) {
        EXPECT_TRUE(waitUntil([&] { return desktop->keyboardFocus() == "Quaderflucht"; }, Patience))
            << "the keyboard went to \"" << desktop->keyboardFocus().value_or("no window")
            << "\", not back to the game's window";
    }
    park();
    ASSERT_TRUE(waitUntil([&] { return freshRoundShown(); }, Patience))
        << "no fresh round showing 0,00 Sekunden";
    if (titleBar) {
        EXPECT_TRUE(waitUntil([&] { return looksActive(desktop->grab(*titleBar)); }, Patience))
            << "the title bar does not look active once the box has gone";
    }
    const Screenshot fresh = field();
    EXPECT_FALSE(fresh == firstField) << "the blocks were not placed anew";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(field(), fresh) << "the fresh round did not wait for a press";
}

TEST_F(GameTest, windowCannotBeClosedBehindTheBox)
{
    const auto [x, y] = pointerOnABlock(firstField);
    act({moveTo(20, 20), down(Left), moveTo(x, y), up(Left)});
    ASSERT_TRUE(waitUntil([&] { return roundEnded(); }, Patience)) << "no box";
    ASSERT_TRUE(desktop->close(*mainWindow()));
    EXPECT_FALSE(gameExitCode(500ms).has_value()) << "the window closed behind the box";
    // The click may have taken the keyboard from the box: the player clicks the box before pressing Enter.
    const auto boxes = desktop->windowsTitled("Ende");
    ASSERT_FALSE(boxes.empty()) << "the box went with the click";
    desktop->giveKeyboard(boxes.front());
    ASSERT_TRUE(dismissBox()) << "the box stayed";
    park();
    EXPECT_TRUE(waitUntil([&] { return freshRoundShown(); }, Patience)) << "no fresh round after the box";
}

TEST_F(GameTest, leftHoldIsEndedByTheBox)
{
    const auto [x, y] = pointerOnABlock(firstField);
    act({moveTo(20, 20), down(Left), moveTo(x, y)}); // the button stays down
    ASSERT_TRUE(waitUntil([&] { return roundEnded(); }, Patience)) << "no box";
    ASSERT_TRUE(dismissBox()) << "the box stayed";
    // The window may show the new round a moment after the box has gone: until then the bar still
    // shows the final time, which would pass for the next round's clock below.
    ASSERT_TRUE(waitUntil([&] { return freshRoundShown(); }, Patience)) << "no fresh round after the box";
    // Still holding the left button: the square must not follow.
    act({moveTo(150, 150), moveTo(160, 170)});
    std::this_thread::sleep_for(100ms);
    act({up(Left)});
    act({moveTo(FieldSize / 2, 10), down(Right), up(Right)}); // start the next round's ticks away from the square
    ASSERT_TRUE(waitUntil([&] { return roundEnded() || !(bar() == firstBar); }, Patience));
    EXPECT_EQ(field().boundsOf(Red), squareAt({0, 0})) << "the held button dragged the square after the box";
}

// A block may touch the square at its corner while the round runs: a box that comes before the
// close refuses it, and the scenario runs again on the next round; one that comes after it goes
// with the program.
TEST_F(GameTest, closingTheWindowDuringARoundEndsTheProgramWithExitCodeZero)
{
    playUntilDone([&] {
        act({moveTo(FieldSize / 2, 10), down(Right), up(Right)});
        if (!ticksPass(2))
            return failedUnlessTouched("the round did not start");
        const auto window = mainWindow();
        if (!window || !desktop->close(*window))
            return failedUnlessTouched("no window to close");
        waitUntil([&] { return gameExitCode(0ms) || roundEnded(); }, Patience);
        if (!gameExitCode(0ms) && roundEnded() && boxOutlivedTheClose())
            return Attempt::spoiled;
        const auto exitCode = gameExitCode(0ms);
        if (!exitCode)
            return failedUnlessTouched("still running");
        EXPECT_EQ(*exitCode, 0);
        return Attempt::done;
    });
}

TEST_F(GameTest, closingTheWaitingWindowEndsTheProgramWithExitCodeZero)
{
    ASSERT_TRUE(desktop->close(*mainWindow()));
    const auto exitCode = gameExitCode(Patience);
    ASSERT_TRUE(exitCode.has_value()) << "still running";
    EXPECT_EQ(*exitCode, 0);
}

// The same round under US English settings, where the new round still shows its fixed
// "0,00 Sekunden" (the same pixels as at start-up).
class UsEnglishGameTest : public GameTest
{
protected:
    std::string locale() const override { return "en_US.UTF-8"; }
};

TEST_F(UsEnglishGameTest, touchOpensEndeAndTheFreshRoundShowsTheFixedClockText)
{
    const auto [x, y] = pointerOnABlock(firstField);
    act({moveTo(20, 20), down(Left), moveTo(x, y), up(Left)});
    ASSERT_TRUE(waitUntil([&] { return roundEnded(); }, Patience)) << "no box";
    ASSERT_TRUE(dismissBox()) << "the box stayed";
    park();
    EXPECT_TRUE(waitUntil([&] { return freshRoundShown(); }, Patience));
}

namespace
{

// Regional settings that write a decimal comma or a decimal point. The C library writes its
// numbers as they say (the game's process takes them from the environment): a clock that read
// printf's decimal comma for a digit showed about half the time in German or French.
struct Regional {
    const char *locale;
    char decimal; // as Qt's locale data give it for the setting
};

void PrintTo(const Regional &regional, std::ostream *out)
{
    *out << regional.locale;
}

// Where to put the square so that it covers the middle of the largest blue area of the picture:
// the block is still under it after a tick or two of moving.
Corner onTheLargestBlock(const Screenshot &picture)
{
    const std::vector<Box> blocks = picture.areasOf(Blue);
    if (blocks.empty())
        return {130, 130};
    const Box largest = *std::max_element(blocks.begin(), blocks.end(),
        [](const Box &a, const Box &b) { return a.width() * a.height() < b.width() * b.height(); });
    return {withinMargin((largest.left + largest.right) / 2 - SquareSize / 2),
        withinMargin((largest.top + largest.bottom) / 2 - SquareSize / 2)};
}

class RegionalClockTest : public GameTest, public ::testing::WithParamInterface<Regional>
{
protected:
    std::string locale() const override { return GetParam().locale; }

    // When the screen first showed the blocks of the first picture moved: a tick had run by then.
    // None if the round ended or the ticks did not start.
    std::optional<Moment> blocksMoved()
    {
        const std::vector<Box> atRest = firstField.areasOf(Blue);
        std::optional<Moment> seen;
        waitUntil(
            [&] {
                std::vector<Box> blocks;
                const Moment grabbed = timed([&] { blocks = field().areasOf(Blue); });
                if (blocks != atRest)
                    seen = grabbed;
                return seen || roundEnded();
            },
            Patience);
        return seen;
    }

    // Keeps the square, held since a press at (10, 20), out of the blocks' way until then, as a
    // player dodges: once a tick it jumps to where the blocks of the picture reach last.
    // False when a block touched it all the same.
    bool dodgeUntil(std::chrono::steady_clock::time_point until)
    {
        while (std::chrono::steady_clock::now() < until) {
            if (roundEnded())
                return false;
            act({holding(safestCorner(field(), {}))});
            std::this_thread::sleep_for(std::chrono::milliseconds(TickInterval));
        }
        return !roundEnded();
    }
};

} // namespace

// The clock read as a player reads it, with a stopwatch beside the game: 1.3 seconds after the
// press that grabs the square, the bar shows the time since the press; the square, dodging the
// blocks until then, is dragged onto one after 4.5 seconds, and the box and the bar show the time
// of that touch.
TEST_P(RegionalClockTest, clockAndBoxShowTheTimeSinceThePress)
{
    const char decimal = GetParam().decimal;
    // Before the press every locale shows the same fixed text.
    EXPECT_EQ(timeShown(firstBar, "", ',', "first-bar"), 0);
    playUntilDone([&] {
        // The round starts when the game takes the press, which may reach it a while after it was
        // sent (through a busy compositor, say), and at the latest when the first tick shows.
        const Moment pressed = timed([&] { act({moveTo(10, 20), down(Left)}); });
        const auto firstTick = blocksMoved();
        if (!firstTick)
            return failedUnlessTouched("the blocks did not move");
        const Moment started {pressed.earliest, firstTick->latest};
        if (!dodgeUntil(pressed.latest + 1300ms))
            return Attempt::spoiled;
        const auto running = freshBar();
        if (!running)
            return failedUnlessTouched("the clock stood");
        if (!dodgeUntil(pressed.latest + 4500ms))
            return Attempt::spoiled;
        const Moment moved = timed([&] { act({holding(onTheLargestBlock(field()))}); });
        if (!waitUntil([&] { return roundEnded(); }, Patience))
            return failedUnlessTouched("the square on a block did not end the round");
        // The touch's tick came after the move was sent and before the round was seen to end.
        const Moment touch {moved.earliest, std::chrono::steady_clock::now()};
        // A block that moved away before the square arrived leaves the touch to a later tick: the
        // box then comes long after the move, and the time of the touch is not known.
        if (touch.latest - moved.latest > 700ms)
            return Attempt::spoiled;
        act({up(Left)});
        park(); // where a desktop draws the pointer into the picture, it leaves the text
        const auto boxes = desktop->windowsTitled("Ende");
        if (boxes.empty()) {
            ADD_FAILURE() << "the box went by itself";
            return Attempt::done;
        }
        // A compositor that places the box where it likes may put it over the bar, which then
        // cannot be compared with the box: the next round is played instead.
        if (boxes.front().area.overlaps(barArea())) {
            std::cout << "the box at " << describe(boxes.front().area) << " covers the bar" << std::endl;
            return Attempt::spoiled;
        }
        const auto boxPicture = settled([&] { return desktop->grab(boxes.front().content); });
        const auto finalBar = settled([&] { return bar(); });
        if (!boxPicture || !finalBar) {
            ADD_FAILURE() << "the box or the bar kept changing";
            return Attempt::done;
        }

        // The pictures are read once the round is over: reading takes longer than a dodge may wait.
        if (const auto shown = timeShown(running->first, "", decimal, "running-clock")) {
            EXPECT_TRUE(fitsTimeBetween(*shown, started, running->second, RoundingAhead))
                << "the running clock";
        }
        const auto inBox = timeShown(*boxPicture, "Deine Zeit: ", decimal, "box");
        if (inBox) {
            EXPECT_TRUE(fitsTimeBetween(*inBox, started, touch, RoundingAhead)) << "the box's time";
        }
        EXPECT_EQ(timeShown(*finalBar, "", decimal, "final-bar"), inBox)
            << "the bar and the box show different times";
        EXPECT_TRUE(dismissBox()) << "the box stayed";
        return Attempt::done;
    });
}

INSTANTIATE_TEST_SUITE_P(Regional, RegionalClockTest,
    ::testing::Values(
        Regional {"de_DE.UTF-8", ','}, Regional {"fr_FR.UTF-8", ','}, Regional {"en_US.UTF-8", '.'}),
    [](const ::testing::TestParamInfo<Regional> &info) {
        std::string name = info.param.locale;
        return name.substr(0, name.find('.'));
    });

// How the game's process ends once its event loop has returned: on Wayland at once, with the exit
// code, without Qt's teardown there, which can hang for good (docs/linux.md); elsewhere through
// main's own return.
TEST(ProgramEnd, onWaylandEndsAtOnceAndElsewhereReturnsFromMain)
{
    ASSERT_TRUE(desktop && desktop->running());
    if (!options.launcher.empty())
        GTEST_SKIP() << "the Windows program ends through main's return";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromStdString(desktop->qtPlatform()));
    ChildProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start({QStringLiteral(QUADERFLUCHT_END_PROBE)});
    ASSERT_TRUE(probe.waitForFinished(30000)) << "still running";
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 3);
    const bool returned = probe.readAllStandardOutput().contains("endProgram returned");
    EXPECT_EQ(returned, options.desktop != "wayland");
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    const QCommandLineOption desktopOption(QStringLiteral("desktop"), {}, QStringLiteral("x11|wayland"));
    const QCommandLineOption programOption(QStringLiteral("program"), {}, QStringLiteral("path"));
    const QCommandLineOption launcherOption(QStringLiteral("launcher"), {}, QStringLiteral("command"));
    const QCommandLineOption qtPlatformOption(QStringLiteral("qt-platform"), {}, QStringLiteral("name"));
    const QCommandLineOption startOption(QStringLiteral("start-seconds"), {}, QStringLiteral("seconds"));
    parser.addOptions({desktopOption, programOption, launcherOption, qtPlatformOption, startOption});
    if (!parser.parse(arguments)) {
        std::cerr << qPrintable(parser.errorText()) << '\n';
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::cerr << "unknown argument: " << qPrintable(parser.positionalArguments().front()) << '\n';
        return 2;
    }
    // The command line's value, else the environment variable's, else nothing.
    const auto setting
        = [&](const QCommandLineOption &option, const char *variable) -> std::optional<std::string> {
        if (parser.isSet(option))
            return parser.value(option).toStdString();
        if (const char *value = std::getenv(variable); value && *value)
            return std::string(value);
        return std::nullopt;
    };
    if (const auto value = setting(desktopOption, "QUADERFLUCHT_E2E_DESKTOP"))
        options.desktop = *value;
    if (const auto value = setting(programOption, "QUADERFLUCHT_E2E_PROGRAM"))
        options.program = *value;
    if (const auto value = setting(launcherOption, "QUADERFLUCHT_E2E_LAUNCHER")) {
        std::istringstream words(*value);
        for (std::string word; words >> word;)
            options.launcher.push_back(word);
    }
    if (const auto value = setting(qtPlatformOption, "QUADERFLUCHT_E2E_QT_PLATFORM"))
        options.qtPlatform = *value;
    if (const auto value = setting(startOption, "QUADERFLUCHT_E2E_START_SECONDS"))
        options.startTime = std::chrono::seconds(std::stoi(*value));

    desktop = Desktop::start(options.desktop, DesktopWidth, DesktopHeight);
    if (!desktop) {
        std::cerr << "unknown desktop: " << options.desktop << " (x11 or wayland)\n";
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    desktop.reset();
    return result;
}
