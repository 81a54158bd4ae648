// The game as a person plays it: the real program in Xvfb, real pointer input through XTEST
// (xdotool), and what the screen shows read back as pixels.
#include "x_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int Left = 1, Middle = 2, Right = 3; // X button numbers

XServer *server = nullptr;

class XServerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { server = new XServer(ScreenWidth, ScreenHeight); }
    void TearDown() override
    {
        delete server;
        server = nullptr;
    }
};
const auto *const environment = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline)
{
    const auto end = Clock::now() + deadline;
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::string describe(const Box &box)
{
    return "(" + std::to_string(box.left) + "," + std::to_string(box.top) + ")-(" + std::to_string(box.right)
        + "," + std::to_string(box.bottom) + ")";
}

// The square's drawn pixels with its corner at (x, y).
Box squareAt(int x, int y)
{
    return Box {x, y, x + 39, y + 39};
}

// A corner for the square, as far from every blue pixel as the picture allows (at least ten
// pixels), so that the blocks, which move up to eleven pixels a tick, reach it late if at all.
// A corner within 60 pixels of `avoid` is not taken, so the square visibly moves.
std::pair<int, int> clearCorner(const Screenshot &picture, std::pair<int, int> avoid = {-1000, -1000})
{
    // Blue pixels in the rectangle 0 ... x-1, 0 ... y-1, for any rectangle in constant time.
    std::vector<int> sums(301 * 301, 0);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            sums[(y + 1) * 301 + x + 1] = (picture.at(x, y) == Blue) + sums[y * 301 + x + 1]
                + sums[(y + 1) * 301 + x] - sums[y * 301 + x];
    const auto blueIn = [&](int left, int top, int right, int bottom) { // half-open, clamped
        left = std::clamp(left, 0, 300), right = std::clamp(right, 0, 300);
        top = std::clamp(top, 0, 300), bottom = std::clamp(bottom, 0, 300);
        return sums[bottom * 301 + right] - sums[top * 301 + right] - sums[bottom * 301 + left]
            + sums[top * 301 + left];
    };
    for (int clearance = 80; clearance >= 10; clearance -= 10)
        for (int y = 1; y <= 259; y += 6)
            for (int x = 1; x <= 259; x += 6) {
                if (std::abs(x - avoid.first) < 60 && std::abs(y - avoid.second) < 60)
                    continue;
                if (blueIn(x - clearance, y - clearance, x + 41 + clearance, y + 41 + clearance) == 0)
                    return {x, y};
            }
    return {150, 150};
}

class GameTest : public ::testing::Test
{
protected:
    virtual std::string locale() const { return "de_DE.UTF-8"; }

    void SetUp() override
    {
        ASSERT_NE(server, nullptr);
        ASSERT_TRUE(server->running()) << "Xvfb did not start";
        xdotool({"mouseup", "1", "mouseup", "2", "mouseup", "3"});
        xdotool({"mousemove", "0", "0"});
        game = std::make_unique<ChildProcess>(std::vector<std::string> {QUADERFLUCHT_BINARY},
            std::vector<std::string> {"LC_ALL=" + locale(), "LANG=" + locale()});
        ASSERT_TRUE(waitUntil([&] { return !findWindows("^Quaderflucht$", game->pid()).empty(); }, 10s))
            << "the game's window did not appear";
        window = findWindows("^Quaderflucht$", game->pid()).front();
        const auto geometry = windowGeometry(window);
        ASSERT_TRUE(geometry);
        origin = {geometry->x, geometry->y};
        size = {geometry->width, geometry->height};
        ASSERT_TRUE(waitUntil([&] { return field().boundsOf(Red) == squareAt(0, 0); }, 5s))
            << "no first picture";
        firstField = field();
        firstBar = bar();
    }

    void TearDown() override
    {
        xdotool({"mouseup", "1", "mouseup", "2", "mouseup", "3"});
        if (HasFailure())
            takeScreenshot().writePpm(std::filesystem::temp_directory_path()
                / (std::string("quaderflucht-e2e-")
                    + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm"));
        game.reset(); // ends the game if a test left it running
    }

    // The playfield and the status bar as the screen shows them.
    Screenshot field() const { return takeScreenshot().crop(origin.first, origin.second, 300, 300); }
    Screenshot bar() const { return takeScreenshot().crop(origin.first, origin.second + 300, 300, 19); }

    // Pointer positions in playfield pixels; they may lie outside the window.
    std::vector<std::string> moveTo(int x, int y) const
    {
        return {"mousemove", std::to_string(origin.first + x), std::to_string(origin.second + y)};
    }
    void act(std::initializer_list<std::vector<std::string>> steps) const
    {
        std::vector<std::string> chained;
        for (const auto &step : steps)
            chained.insert(chained.end(), step.begin(), step.end());
        xdotool(chained);
    }
    static std::vector<std::string> down(int button) { return {"mousedown", std::to_string(button)}; }
    static std::vector<std::string> up(int button) { return {"mouseup", std::to_string(button)}; }

    std::optional<unsigned long> endeBox() const
    {
        const auto boxes = findWindows("^Ende$", game->pid());
        return boxes.empty() ? std::nullopt : std::optional(boxes.front());
    }

    // Dismisses the box with the keyboard, as a player presses Enter.
    // A key that comes before Qt has made the new box its focus window is lost, so try again.
    void dismiss(unsigned long box)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            xdotool({"windowfocus", "--sync", std::to_string(box), "key", "Return"});
            if (waitUntil([&] { return !endeBox(); }, 500ms))
                return;
        }
        FAIL() << "the box stayed";
    }

    // Waits for the square to be drawn at that box; false if a block ended the round first.
    bool squareShownAt(const Box &expected, Box *seen = nullptr)
    {
        bool reached = false;
        waitUntil(
            [&] {
                if (endeBox())
                    return true;
                const Box now = field().boundsOf(Red);
                if (seen)
                    *seen = now;
                reached = now == expected;
                return reached;
            },
            3s);
        return reached && !endeBox();
    }

    // Runs a scenario that a chance touch of a moving block can spoil; a spoiled try is ended
    // (box dismissed, buttons released) and the scenario runs again on the fresh round.
    void withRetries(const std::function<bool()> &scenario)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (scenario())
                return;
            if (HasFatalFailure())
                return;
            xdotool({"mouseup", "1", "mouseup", "2", "mouseup", "3"});
            if (waitUntil([&] { return endeBox().has_value(); }, 2s))
                dismiss(*endeBox());
            waitUntil([&] { return field().boundsOf(Red) == squareAt(0, 0); }, 3s);
        }
        FAIL() << "every try was ended by a touching block";
    }

    std::unique_ptr<ChildProcess> game;
    unsigned long window = 0;
    std::pair<int, int> origin, size;
    Screenshot firstField, firstBar;
};

} // namespace

TEST_F(GameTest, windowOpensCentredWithItsClientAreaOfThreeHundredByThreeHundredNineteen)
{
    EXPECT_EQ(size, std::pair(300, 319));
    // No window manager here, so no frame: the outer size is the client area.
    EXPECT_EQ(origin, std::pair((ScreenWidth - 300) / 2, (ScreenHeight - 319) / 2));
}

TEST_F(GameTest, firstPictureIsBlackFieldRedSquareAtOriginFourBlueBlocksAndTheClockText)
{
    const Screenshot &picture = firstField;
    EXPECT_EQ(picture.count(Black) + picture.count(Red) + picture.count(Blue), 300 * 300)
        << "only the game's colours";
    EXPECT_EQ(picture.boundsOf(Red), squareAt(0, 0));
    EXPECT_EQ(picture.count(Red), 40 * 40);
    const std::vector<Box> blocks = picture.areasOf(Blue);
    EXPECT_GE(blocks.size(), 1u);
    EXPECT_LE(blocks.size(), 4u); // overlapping blocks show as one area
    const Box all = picture.boundsOf(Blue);
    EXPECT_GE(all.left, 40);
    EXPECT_GE(all.top, 40);
    EXPECT_LE(all.right, 298);
    EXPECT_LE(all.bottom, 298);
    // The clock text: dark pixels at the bar's right end, none at its left.
    int textLeft = 300, textRight = -1;
    for (int y = 4; y < 17; ++y)
        for (int x = 2; x < 298; ++x) {
            const Rgb p = firstBar.at(x, y);
            if (p.r + p.g + p.b < 3 * 100) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
            }
        }
    EXPECT_GE(textRight, 285) << "text flush right";
    EXPECT_GT(textLeft, 150) << "text of about 80 pixels, whole";
}

TEST_F(GameTest, nothingMovesBeforeAPress)
{
    act({moveTo(20, 20), moveTo(150, 150), moveTo(250, 30)}); // pointer movement is no press
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(field(), firstField);
    EXPECT_EQ(bar(), firstBar);
}

TEST_F(GameTest, aPressStartsTheBlocksAndTheClock)
{
    act({moveTo(150, 10), down(Right), up(Right)}); // rows 0 ... 39 hold no block at rest
    EXPECT_TRUE(waitUntil([&] { return endeBox() || !(field() == firstField); }, 3s)) << "nothing moved";
    EXPECT_TRUE(waitUntil([&] { return endeBox() || !(bar() == firstBar); }, 3s)) << "the clock stood";
}

TEST_F(GameTest, squareFollowsThePointerAtItsGrabOffset)
{
    withRetries([&] {
        const auto [x, y] = clearCorner(field());
        // Grabbed at (10, 20): the corner stays 10 left of and 20 above the pointer.
        act({moveTo(10, 20), down(Left), moveTo(x + 10, y + 20)});
        Box seen;
        if (!squareShownAt(squareAt(x, y), &seen)) {
            if (!endeBox())
                ADD_FAILURE() << "square at " << describe(seen) << ", expected " << describe(squareAt(x, y));
            return false;
        }
        act({up(Left)});
        return true;
    });
}

TEST_F(GameTest, moveThatWouldLeaveTheFieldIsRefusedAndTheSquareJumpsBackLater)
{
    withRetries([&] {
        const auto [x, y] = clearCorner(field());
        act({moveTo(10, 20), down(Left), moveTo(x + 10, y + 20)});
        if (!squareShownAt(squareAt(x, y)))
            return false;
        act({moveTo(5, y + 20)}); // candidate (-5, y): refused on both axes
        std::this_thread::sleep_for(200ms);
        if (endeBox())
            return false;
        EXPECT_EQ(field().boundsOf(Red), squareAt(x, y)) << "the square slid along the edge";
        act({moveTo(-60, y + 20)}); // outside the window, still held by the capture
        std::this_thread::sleep_for(120ms);
        if (endeBox())
            return false;
        EXPECT_EQ(field().boundsOf(Red), squareAt(x, y));
        const auto [x2, y2] = clearCorner(field(), {x, y});
        act({moveTo(x2 + 10, y2 + 20)}); // back where the candidate is valid: it jumps there
        if (!squareShownAt(squareAt(x2, y2)))
            return false;
        act({up(Left)});
        return true;
    });
}

TEST_F(GameTest, leftReleaseOutsideTheWindowEndsTheHold)
{
    withRetries([&] {
        const auto [x, y] = clearCorner(field());
        act({moveTo(10, 20), down(Left), moveTo(x + 10, y + 20)});
        if (!squareShownAt(squareAt(x, y)))
            return false;
        const auto [x2, y2] = clearCorner(field(), {x, y});
        act({moveTo(450, 60), up(Left), moveTo(x2 + 10, y2 + 20)});
        std::this_thread::sleep_for(200ms);
        if (endeBox())
            return false;
        EXPECT_EQ(field().boundsOf(Red), squareAt(x, y)) << "the square followed after the release";
        return true;
    });
}

TEST_F(GameTest, rightPressDoesNotCaptureSoItsReleaseOutsideIsNotSeen)
{
    withRetries([&] {
        const auto [x, y] = clearCorner(field());
        act({moveTo(10, 20), down(Right), moveTo(x + 10, y + 20)});
        if (!squareShownAt(squareAt(x, y)))
            return false;
        // Released outside the window: the game never learns of it, so the hold goes on and the
        // square follows the pointer over the field with no button held.
        const auto [x2, y2] = clearCorner(field(), {x, y});
        act({moveTo(450, 60), up(Right), moveTo(x2 + 10, y2 + 20)});
        Box seen;
        if (!squareShownAt(squareAt(x2, y2), &seen)) {
            if (!endeBox())
                ADD_FAILURE() << "square at " << describe(seen) << ", expected "
                              << describe(squareAt(x2, y2));
            return false;
        }
        // A release over the field ends it.
        const auto [x3, y3] = clearCorner(field(), {x2, y2});
        act({down(Right), up(Right), moveTo(x3 + 10, y3 + 20)});
        std::this_thread::sleep_for(200ms);
        if (endeBox())
            return false;
        EXPECT_EQ(field().boundsOf(Red), squareAt(x2, y2));
        return true;
    });
}

namespace
{

// Where to hold the square (grabbed at its centre) so that it covers a block of the picture.
std::pair<int, int> pointerOnABlock(const Screenshot &picture)
{
    // The topmost-leftmost blue pixel is some block's top-left corner, and every block is at
    // least 20 x 20: ten pixels in from it lies inside that block.
    const auto corner = picture.firstPixelOf(Blue).value_or(std::pair {150, 150});
    const int x = std::clamp(corner.first + 10 - 20, 1, 259);
    const int y = std::clamp(corner.second + 10 - 20, 1, 259);
    return {x + 20, y + 20};
}

} // namespace

TEST_F(GameTest, touchOpensEndeAndOnceDismissedAFreshRoundWaits)
{
    const auto [x, y] = pointerOnABlock(firstField);
    act({moveTo(20, 20), down(Left), moveTo(x, y), up(Left)});
    ASSERT_TRUE(waitUntil([&] { return endeBox().has_value(); }, 5s)) << "no box";
    const unsigned long box = *endeBox();
    // While the box is up the bar shows the final time, and no tick runs.
    EXPECT_FALSE(bar() == firstBar);
    const Screenshot during = field();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(field(), during);
    // Nor can the window be closed from its title bar meanwhile.
    ASSERT_TRUE(requestClose(window));
    EXPECT_FALSE(game->waitForExit(300ms).has_value()) << "the window closed behind the box";
    dismiss(box);
    ASSERT_TRUE(waitUntil([&] { return field().boundsOf(Red) == squareAt(0, 0) && bar() == firstBar; }, 3s))
        << "no fresh round showing 0,00 Sekunden";
    const Screenshot fresh = field();
    EXPECT_FALSE(fresh == firstField) << "the blocks were not placed anew";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(field(), fresh) << "the fresh round did not wait for a press";
}

TEST_F(GameTest, leftHoldIsEndedByTheBox)
{
    const auto [x, y] = pointerOnABlock(firstField);
    act({moveTo(20, 20), down(Left), moveTo(x, y)}); // the button stays down
    ASSERT_TRUE(waitUntil([&] { return endeBox().has_value(); }, 5s)) << "no box";
    dismiss(*endeBox());
    // Still holding the left button: the square must not follow.
    act({moveTo(150, 150), moveTo(160, 170)});
    std::this_thread::sleep_for(100ms);
    act({up(Left)});
    act({moveTo(150, 10), down(Right), up(Right)}); // start the next round's ticks away from the square
    ASSERT_TRUE(waitUntil([&] { return endeBox() || !(bar() == firstBar); }, 3s));
    EXPECT_EQ(field().boundsOf(Red), squareAt(0, 0)) << "the held button dragged the square after the box";
}

TEST_F(GameTest, closingTheWindowDuringARoundEndsTheProgramWithExitCodeZero)
{
    act({moveTo(150, 10), down(Right), up(Right)});
    std::this_thread::sleep_for(200ms);
    if (const auto box = endeBox())
        dismiss(*box);
    ASSERT_TRUE(requestClose(window));
    const auto exitCode = game->waitForExit(5s);
    ASSERT_TRUE(exitCode.has_value()) << "still running";
    EXPECT_EQ(*exitCode, 0);
}

TEST_F(GameTest, closingTheWaitingWindowEndsTheProgramWithExitCodeZero)
{
    ASSERT_TRUE(requestClose(window));
    const auto exitCode = game->waitForExit(5s);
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
    ASSERT_TRUE(waitUntil([&] { return endeBox().has_value(); }, 5s)) << "no box";
    dismiss(*endeBox());
    EXPECT_TRUE(waitUntil([&] { return field().boundsOf(Red) == squareAt(0, 0) && bar() == firstBar; }, 3s));
}
