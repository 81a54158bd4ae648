// One tick of the timer: move, draw and test every block, then show the clock.
#include "clock_text.h"
#include "drawing.h"
#include "game.h"

namespace
{

// A block moves only while it neither covers nor lies beyond the edge it heads for; the test looks
// at the position before the move, so a block may pass the edge by less than its step.
bool canMove(const TBlock &block)
{
    const bool leftFree = block.Pos.X > 0;
    const bool rightFree = block.Pos.X < FieldSize - block.Width;
    const bool upFree = block.Pos.Y > 0;
    const bool downFree = block.Pos.Y < FieldSize - block.Height;
    switch (block.Dir) {
    case dirUpLeft:
        return leftFree && upFree;
    case dirDownRight:
        return rightFree && downFree;
    case dirDownLeft:
        return leftFree && downFree;
    case dirUpRight:
        return rightFree && upFree;
    default:
        return false;
    }
}

void moveOrTurn(TBlock &block, Services &services)
{
    if (!canMove(block)) {
        block.Dir = static_cast<std::uint8_t>(services.random(DirectionChoices));
        return;
    }
    const bool left = block.Dir == dirUpLeft || block.Dir == dirDownLeft;
    const bool up = block.Dir == dirUpLeft || block.Dir == dirUpRight;
    block.Pos.X += left ? -block.Step : block.Step;
    block.Pos.Y += up ? -block.Step : block.Step;
}

// The square counts one column and one row more here than it is drawn: a block just right of or
// just below the square touches it, one just left of or above it does not.
bool touchesSquare(const TBlock &block, Point player)
{
    return block.Pos.X <= player.X + SquareSize && player.X < block.Pos.X + block.Width
        && block.Pos.Y <= player.Y + SquareSize && player.Y < block.Pos.Y + block.Height;
}

void updateClock(GameState &state, Services &services)
{
    // Unsigned difference: right across a wrap of the 32-bit counter.
    const std::uint32_t milliseconds = services.getTickCount() - state.startTick;
    state.elapsed = milliseconds / 1000.0;
}

NumberSeparators currentSeparators(Services &services)
{
    return effectiveSeparators(services.regionalSeparators());
}

void endRound(GameState &state, Services &services)
{
    services.setMoverEnabled(false);
    paintSquare(services, state.player);
    updateClock(state, services);
    services.setStatusText(clockText(state.elapsed, currentSeparators(services)));
    // The round is over once the timer is off, whether or not its box can be shown. Should showing
    // it fail, the next round is still laid out before the failure goes on to the window's error
    // box: blocks left where they touched would otherwise end the next round on its first tick.
    try {
        services.messageBox("Schade, Du hast ein blaues Rechteck berührt.\r\nDeine Zeit: "
                + clockNumber(state.elapsed, currentSeparators(services)) + " Sekunden",
            "Ende");
    } catch (...) {
        newgame(state, services);
        throw;
    }
    newgame(state, services);
}

} // namespace

void moverTimer(GameState &state, Services &services)
{
    clearField(services);
    for (TBlock &block : state.blocks) {
        moveOrTurn(block, services);
        paintBlock(services, block);
        if (touchesSquare(block, state.player)) {
            // The first touch ends the tick: the blocks after this one are neither moved nor drawn.
            // The field was cleared above, so while the box is up the picture lacks them.
            endRound(state, services);
            return;
        }
    }
    paintSquare(services, state.player);
    updateClock(state, services);
    services.setStatusText(clockText(state.elapsed, currentSeparators(services)));
}
