// Long random games: presses, moves and releases anywhere (also far outside the field), ticks with
// a clock that jumps and wraps, and boxes that end a left-button hold as the window does. After
// every step the game must still be in a state it can reach by the rules.
#include "fake_services.h"
#include "game.h"
#include "game_invariants.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{

// The rules of every step, and a status text that is a clock under German settings.
void expectInvariants(const GameState &state, const FakeServices &services, const ChosenSizes &sizes,
    bool clockRuns, const std::string &where)
{
    SCOPED_TRACE(where);
    ASSERT_EQ(brokenInvariant(state, sizes, services.mover, clockRuns), "");
    static const std::regex clock(R"(\d{1,3}(\.\d{3})*,\d\d Sekunden)");
    ASSERT_TRUE(std::regex_match(services.statusText, clock)) << services.statusText;
}

class RandomPlay : public testing::TestWithParam<unsigned>
{
};

TEST_P(RandomPlay, invariantsHoldAfterEveryStep)
{
    std::mt19937 dice(GetParam());
    GameState state;
    FakeServices services;
    services.engine.emplace(GetParam() * 7919u);
    services.paints = false;
    services.now = dice();
    setupGame(state, services);
    const ChosenSizes sizes = chosenSizes(state);

    bool clockRuns = false;
    bool leftHeld = false;
    services.whileBoxShown = [&] {
        clockRuns = false;
        if (leftHeld) { // the box ends a left-button hold with a release at (-1, -1)
            leftHeld = false;
            imgMouseUp(state);
        }
    };
    const auto coordinate = [&]() -> std::int32_t {
        switch (dice() % 4) {
        case 0:
            return static_cast<std::int32_t>(dice()); // anywhere in the 32-bit range
        case 1: // the field and well around it
            return static_cast<std::int32_t>(dice() % (FieldSize * 7 / 3)) - FieldSize * 2 / 3;
        default:
            return static_cast<std::int32_t>(dice() % FieldSize);
        }
    };

    for (int step = 0; step < 20000; ++step) {
        std::string what;
        switch (dice() % 8) {
        case 0:
            what = "press";
            leftHeld = leftHeld || dice() % 2 == 0;
            imgMouseDown(state, services, coordinate(), coordinate());
            clockRuns = true;
            break;
        case 1:
            what = "release";
            leftHeld = false;
            imgMouseUp(state);
            break;
        case 2: {
            what = "move to an edge";
            // The pointer where a held square's corner would land on or next to an edge of its
            // range (0 and 1, the highest corner and one past it): the limits of a drag are met
            // often, not by luck.
            const auto edge = [&] {
                constexpr std::int32_t highest = FieldSize - 1 - SquareSize;
                constexpr std::int32_t corners[] = {-1, 0, 1, 2, highest - 1, highest, highest + 1, highest + 2};
                return corners[dice() % 8];
            };
            imgMouseMove(state, services, edge() - state.grabOffset.X, edge() - state.grabOffset.Y);
            break;
        }
        case 3:
        case 4: {
            what = "move";
            // Moves near the square grab attention: mostly small steps around it, up to a square's
            // side either way.
            const auto near = [&](std::int32_t at) {
                return at + static_cast<std::int32_t>(dice() % (2 * SquareSize + 1)) - SquareSize;
            };
            const std::int32_t x = dice() % 2 ? near(state.player.X) : coordinate();
            const std::int32_t y = dice() % 2 ? near(state.player.Y) : coordinate();
            imgMouseMove(state, services, x, y);
            break;
        }
        default:
            what = "tick";
            if (!services.mover)
                continue; // the timer delivers ticks only while it runs
            services.now += dice() % 5 == 0 ? dice() : TickInterval;
            moverTimer(state, services);
            break;
        }
        expectInvariants(state, services, sizes, clockRuns, what + " at step " + std::to_string(step));
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Values(1u, 2u, 3u, 42u, 2024u));

} // namespace
