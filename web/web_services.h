// The game's services (logic/services.h) in the browser: the field's canvas, the status line, the
// interval timer, the canvas's cursor, the box "Ende" as a modal <dialog>, the page's monotonic
// clock, one random sequence and the browser language's decimal and grouping characters. The page's
// JavaScript (web/page.js) does what only the browser can; this file is the one door to it.
#pragma once

#include "random_sequence.h"
#include "services.h"

#include <functional>

class WebServices : public Services
{
public:
    // Ends the game's hold when the box takes the pointer away from a left-button press.
    explicit WebServices(std::function<void()> endLeftHold);

    void setBrushColor(Color color) override;
    Rect clipRect() override;
    void fillRect(const Rect &rect) override;
    void setStatusText(const std::string &text) override;
    bool moverEnabled() const override;
    void setMoverEnabled(bool enabled) override;
    void setImgCursor(Cursor cursor) override;
    void messageBox(const std::string &text, const std::string &caption) override;
    std::uint32_t getTickCount() override;
    void randomize() override;
    int random(int bound) override;
    RegionalSeparators regionalSeparators() override;

    // The browser's language changed: its separators are read again at their next use.
    void languageChanged();

private:
    std::function<void()> m_endLeftHold;
    RandomSequence m_random; // one sequence for the whole page load
    bool m_moverEnabled = false;
    Cursor m_cursor = Cursor::crDefault;
    // Read at the first use, not at start-up: the browser loads a language's number formats slowly,
    // and the first picture need not wait for them.
    bool m_separatorsRead = false;
    RegionalSeparators m_separators;
};
