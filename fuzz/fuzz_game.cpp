// Hostile play: the input bytes become presses, moves and releases with every button anywhere in
// the 32-bit range, ticks while the timer runs, counter readings that jump and wrap, random values,
// changed regional settings and end-of-round boxes. After every step the game must be in a state
// its rules can reach.
#include "check.h"
#include "clock_text_oracle.h"
#include "game.h"
#include "game_invariants.h"
#include "scripted_window.h"
#include "utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <string>

namespace
{

enum class Button { left, right, middle };

// The square's highest corner on both axes: it covers neither the field's last row nor its last
// column.
constexpr std::int32_t Highest = FieldSize - 1 - SquareSize;

const std::string boxLine = "Schade, Du hast ein blaues Rechteck berührt.\r\nDeine Zeit: ";
const std::string unit = " Sekunden";

class HostilePlayer
{
public:
    explicit HostilePlayer(FuzzedDataProvider &input)
        : m_input(input)
        , m_window(input)
    {
        m_window.beforeBox = [this] {
            m_clockRuns = false; // the round has ended
            if (m_leftHeld) { // the box takes the capture: a left release at (-1, -1)
                m_leftHeld = false;
                imgMouseUp(m_state);
            }
        };
    }

    void play()
    {
        m_window.now = m_input.ConsumeIntegral<std::uint32_t>();
        setupGame(m_state, m_window);
        m_sizes = chosenSizes(m_state);
        for (const TBlock &block : m_state.blocks) {
            FUZZ_CHECK(block.Width >= 20 && block.Width <= 119);
            FUZZ_CHECK(block.Height >= 20 && block.Height <= 119);
            FUZZ_CHECK(block.Step >= 2 && block.Step <= 11);
        }
        checkNewRound();
        for (int step = 0; step < 100000 && m_input.remaining_bytes() > 0; ++step) {
            m_window.statusTexts.clear();
            m_window.boxes.clear();
            const bool ticked = playOneStep();
            checkState();
            if (ticked)
                checkTick();
            else
                FUZZ_CHECK(m_window.statusTexts.empty() && m_window.boxes.empty());
        }
    }

private:
    // Returns whether the step was a tick.
    bool playOneStep()
    {
        switch (m_input.ConsumeIntegralInRange(0, 9)) {
        case 0:
            press(button(), coordinate(m_state.player.X), coordinate(m_state.player.Y));
            return false;
        case 1:
            release(button());
            return false;
        case 2:
        case 3:
            imgMouseMove(m_state, m_window, coordinate(m_state.player.X), coordinate(m_state.player.Y));
            return false;
        case 4: { // a double click: press, release, press, release
            const Button which = button();
            const std::int32_t x = coordinate(m_state.player.X);
            const std::int32_t y = coordinate(m_state.player.Y);
            press(which, x, y);
            release(which);
            press(which, x, y);
            release(which);
            return false;
        }
        case 5: // the counter jumps anywhere, also just before its wrap
            m_window.now = m_input.ConsumeIntegral<std::uint32_t>();
            return false;
        case 6:
            m_window.separators = regionalSettings();
            return false;
        default:
            if (!m_window.mover)
                return false; // the timer delivers ticks only while it runs
            m_window.now += m_input.ConsumeBool() ? TickInterval : m_input.ConsumeIntegral<std::uint32_t>();
            moverTimer(m_state, m_window);
            return true;
        }
    }

    Button button() { return m_input.PickValueInArray({Button::left, Button::right, Button::middle}); }

    // Far outside the field, on its edges, anywhere on it, or near the square.
    std::int32_t coordinate(std::int32_t square)
    {
        switch (m_input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return m_input.ConsumeIntegral<std::int32_t>();
        case 1:
            return m_input.PickValueInArray({INT_MIN, INT_MIN + 1, -SquareSize, 1 - SquareSize, -1, 0, 1,
                SquareSize - 1, SquareSize, Highest, Highest + 1, FieldSize - 2, FieldSize - 1, FieldSize,
                INT_MAX - 1, INT_MAX});
        case 2:
            return m_input.ConsumeIntegralInRange(-4 * FieldSize / 3, 7 * FieldSize / 3);
        default:
            return square + m_input.ConsumeIntegralInRange(-3 * SquareSize / 2, 3 * SquareSize / 2);
        }
    }

    RegionalSeparators regionalSettings()
    {
        switch (m_input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return {m_input.ConsumeRandomLengthString(8), m_input.ConsumeRandomLengthString(8)};
        default: {
            // German, US English, narrow no-break space, typographic apostrophe, no-break space,
            // empty and too long settings, cut-off and four-byte characters.
            static const char *const samples[]
                = {",", ".", "\u202F", "\u2019", "\u00A0", "", "::", "\xE2\x80", "\xC3", "\U0001F600", "'"};
            return {m_input.PickValueInArray(samples), m_input.PickValueInArray(samples)};
        }
        }
    }

    void press(Button which, std::int32_t x, std::int32_t y)
    {
        const bool wasRunning = m_window.mover;
        const std::uint32_t startTick = m_state.startTick;
        if (which == Button::left)
            m_leftHeld = true;
        imgMouseDown(m_state, m_window, x, y);
        m_clockRuns = true;
        // A press starts a stopped clock at the counter's reading and leaves a running one alone.
        FUZZ_CHECK(m_state.startTick == (wasRunning ? startTick : m_window.now));
    }

    void release(Button which)
    {
        if (which == Button::left)
            m_leftHeld = false;
        imgMouseUp(m_state);
        FUZZ_CHECK(!m_state.dragging);
    }

    void checkState() const
    {
        FUZZ_CHECK_UNBROKEN(brokenInvariant(m_state, m_sizes, m_window.mover, m_clockRuns));
    }

    void checkTick()
    {
        const auto &texts = m_window.statusTexts;
        FUZZ_CHECK(!texts.empty());
        const std::string &clock = texts.front();
        FUZZ_CHECK(isWellFormedUtf8(clock));
        FUZZ_CHECK(clock.size() > unit.size() && clock.ends_with(unit));
        const std::string number = clock.substr(0, clock.size() - unit.size());
        const std::uint32_t milliseconds = m_window.lastReading - m_state.startTick;
        FUZZ_CHECK(number
            == writtenNumber(shownHundredths(milliseconds / 1000.0), allowedSeparators(m_window.separators)));

        if (m_window.boxes.empty()) {
            FUZZ_CHECK(texts.size() == 1);
            return;
        }
        // A touch: timer off before the box, the same time in the box, then a fresh round.
        FUZZ_CHECK(m_window.boxes.size() == 1);
        const ShownBox &box = m_window.boxes.front();
        FUZZ_CHECK(!box.moverWasOn);
        FUZZ_CHECK(box.caption == "Ende");
        FUZZ_CHECK(box.text == boxLine + number + unit);
        FUZZ_CHECK(!m_leftHeld);
        FUZZ_CHECK(texts.size() == 2);
        checkNewRound();
        checkState();
    }

    void checkNewRound() const
    {
        FUZZ_CHECK(m_window.statusTexts.back() == "0,00 Sekunden");
        FUZZ_CHECK((m_state.player == Point {0, 0}));
        for (const TBlock &b : m_state.blocks) {
            FUZZ_CHECK(b.Dir == dirNone);
            // Clear of the square at its start, the field's last row and column free.
            FUZZ_CHECK(b.Pos.X >= SquareSize && b.Pos.X <= FieldSize - 1 - b.Width);
            FUZZ_CHECK(b.Pos.Y >= SquareSize && b.Pos.Y <= FieldSize - 1 - b.Height);
        }
    }

    FuzzedDataProvider &m_input;
    ScriptedWindow m_window;
    GameState m_state;
    ChosenSizes m_sizes {};
    bool m_clockRuns = false; // from a press that starts the clock to the touch that ends the round
    bool m_leftHeld = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    HostilePlayer(input).play();
    return 0;
}
