// A lean stand-in for the game window, fed by the fuzzer's bytes: the random values come from the
// input, the millisecond counter is whatever the harness sets, and every text and box of a step is
// kept for the harness to check. Like the real window, the box first ends a left-button hold.
#pragma once

#include "check.h"
#include "services.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <string>
#include <vector>

struct ShownBox {
    std::string text;
    std::string caption;
    bool moverWasOn;
};

class ScriptedWindow : public Services
{
public:
    explicit ScriptedWindow(FuzzedDataProvider &input)
        : m_input(input)
    {
    }

    std::uint32_t now = 0; // the counter's next reading
    std::uint32_t lastReading = 0;
    bool mover = false;
    Cursor cursor = Cursor::crDefault;
    RegionalSeparators separators {",", "."};
    std::function<void()> beforeBox; // ends a left-button hold, as the window does
    // What the current step showed; the harness clears them before each step.
    std::vector<std::string> statusTexts;
    std::vector<ShownBox> boxes;

    void setBrushColor(Color) override { }
    Rect clipRect() override { return {0, 0, FieldSize, FieldSize}; }
    void fillRect(const Rect &rect) override
    {
        // A fill of a square or a block is never empty: a wrapped coordinate would turn it inside out.
        FUZZ_CHECK(rect.left < rect.right && rect.top < rect.bottom);
    }
    void setStatusText(const std::string &text) override { statusTexts.push_back(text); }
    bool moverEnabled() const override { return mover; }
    void setMoverEnabled(bool enabled) override { mover = enabled; }
    void setImgCursor(Cursor value) override { cursor = value; }
    void messageBox(const std::string &text, const std::string &caption) override
    {
        const bool moverWasOn = mover;
        if (beforeBox)
            beforeBox();
        boxes.push_back({text, caption, moverWasOn});
    }
    std::uint32_t getTickCount() override
    {
        lastReading = now;
        return now;
    }
    void randomize() override { }
    int random(int bound) override
    {
        FUZZ_CHECK(bound > 0);
        return m_input.ConsumeIntegralInRange(0, bound - 1);
    }
    RegionalSeparators regionalSeparators() override { return separators; }

private:
    FuzzedDataProvider &m_input;
};
