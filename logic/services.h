// What the game needs from its window and the platform, and nothing else. The window implements
// it with the real toolkit; tests implement it with a recording fake.
#pragma once

#include "constants.h"
#include "geometry.h"

#include <cstdint>
#include <string>

enum class Cursor { crDefault, crSizeAll };

// The user's regional number settings as the platform reports them, in UTF-8. They may be empty or
// longer than one character; the clock text decides what to do with such settings.
struct RegionalSeparators {
    std::string decimal;
    std::string grouping;
};

class Services
{
public:
    virtual ~Services() = default;

    // The playfield picture. The first use of the canvas creates the FieldSize x FieldSize picture.
    virtual void setBrushColor(Color color) = 0;
    virtual Rect clipRect() = 0;
    virtual void fillRect(const Rect &rect) = 0;

    // Text of the status bar's only panel.
    virtual void setStatusText(const std::string &text) = 0;

    // The tick timer. Switching it on while it runs does not restart its period.
    virtual bool moverEnabled() const = 0;
    virtual void setMoverEnabled(bool enabled) = 0;

    virtual void setImgCursor(Cursor cursor) = 0;

    // Modal box with one OK button; returns once the player has dismissed it. Before the box shows,
    // a left-button hold on the playfield is ended with a release at (-1, -1).
    virtual void messageBox(const std::string &text, const std::string &caption) = 0;

    // Milliseconds since system start, unsigned 32-bit, wrapping.
    virtual std::uint32_t getTickCount() = 0;

    // One shared random sequence, seeded once from a clock.
    virtual void randomize() = 0;
    virtual int random(int bound) = 0; // uniform in 0 ... bound - 1

    virtual RegionalSeparators regionalSeparators() = 0;
};
