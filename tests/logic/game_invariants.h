// The rules that hold after every step of a game, whatever the player does: the random play of the
// logic tests and the hostile play of the fuzz target both check them here. brokenInvariant names
// the first rule that the state breaks, or gives an empty text when all of them hold; it needs no
// test framework, so each caller reports a broken rule its own way.
#pragma once

#include "game_state.h"

#include <array>
#include <cstdint>
#include <string>

struct ChosenSize {
    std::int32_t width;
    std::int32_t height;
    std::uint8_t step;
};

// Each block's size and step, chosen once for the whole run.
using ChosenSizes = std::array<ChosenSize, BlockCount>;

inline ChosenSizes chosenSizes(const GameState &state)
{
    ChosenSizes sizes {};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = {state.blocks[i].Width, state.blocks[i].Height, state.blocks[i].Step};
    return sizes;
}

// roundRuns: from the press that starts the clock to the touch that ends the round.
inline std::string brokenInvariant(
    const GameState &state, const ChosenSizes &sizes, bool moverOn, bool roundRuns)
{
    const auto text = [](Point p) { return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")"; };
    const Point p = state.player;
    // At its start, or where a drag may put it: from 1 on, short of the field's last row and column.
    const bool squareAtStart = p == Point {0, 0};
    const bool squareInField
        = p.X >= 1 && p.X <= FieldSize - 1 - SquareSize && p.Y >= 1 && p.Y <= FieldSize - 1 - SquareSize;
    if (!squareAtStart && !squareInField)
        return "square at " + text(p) + ", neither at the start nor where a drag may put it";
    // A grab is taken inside the square, so the offset lies between minus its last pixel and 0.
    const Point offset = state.grabOffset;
    if (offset.X < 1 - SquareSize || offset.X > 0 || offset.Y < 1 - SquareSize || offset.Y > 0)
        return "grab offset " + text(offset) + " lies outside the square";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const TBlock &b = state.blocks[i];
        const std::string block = "block " + std::to_string(i);
        if (b.Width != sizes[i].width || b.Height != sizes[i].height || b.Step != sizes[i].step)
            return block + " changed its size or step";
        if (b.Dir > dirNone)
            return block + " has the direction code " + std::to_string(b.Dir);
        // A block moves towards an edge only while it does not cover the edge's last pixel, and its
        // step is never shortened: it passes an edge by Step - 1 pixels at the most.
        const bool withinReach = 1 - b.Step <= b.Pos.X && b.Pos.X + b.Width <= FieldSize - 1 + b.Step
            && 1 - b.Step <= b.Pos.Y && b.Pos.Y + b.Height <= FieldSize - 1 + b.Step;
        if (!withinReach)
            return block + " at " + text(b.Pos) + " lies a whole step or more beyond an edge";
    }
    if (moverOn != roundRuns)
        return moverOn ? "the timer runs between rounds" : "the timer is off during a round";
    return {};
}
