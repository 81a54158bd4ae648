// The mouse on the playfield: start the clock, grab the square, drag it, show the cursor.
#include "game.h"

namespace
{

// Half-open, like every rectangle of the field.
bool onSquare(Point player, std::int32_t X, std::int32_t Y)
{
    return player.X <= X && X < player.X + SquareSize && player.Y <= Y && Y < player.Y + SquareSize;
}

// The square may stand anywhere from row and column 1 on where it covers neither the field's last
// row nor its last column. It never returns to row or column 0, where each round starts it.
bool acceptedCorner(std::int64_t x, std::int64_t y)
{
    constexpr std::int64_t lastPixel = FieldSize - 1;
    return x > 0 && x + SquareSize <= lastPixel && y > 0 && y + SquareSize <= lastPixel;
}

} // namespace

void imgMouseDown(GameState &state, Services &services, std::int32_t X, std::int32_t Y)
{
    // Any press starts a stopped clock, before and whatever the hit test says.
    if (!services.moverEnabled()) {
        state.startTick = services.getTickCount();
        services.setMoverEnabled(true);
    }
    if (onSquare(state.player, X, Y)) {
        state.dragging = true;
        state.grabOffset = {state.player.X - X, state.player.Y - Y};
    }
}

void imgMouseMove(GameState &state, Services &services, std::int32_t X, std::int32_t Y)
{
    if (state.dragging) {
        // 64-bit sums: the pointer may be anywhere in the 32-bit range while the mouse is captured.
        const std::int64_t x = std::int64_t {X} + state.grabOffset.X;
        const std::int64_t y = std::int64_t {Y} + state.grabOffset.Y;
        if (acceptedCorner(x, y)) {
            // Only player changes: the next tick draws the square there. A right- or middle-button
            // hold that outlived the box "Ende" moves player between rounds, when no tick runs,
            // so the picture keeps the square at (0, 0) while the next press is tested against
            // player where it now is.
            state.player = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            return;
        }
    }
    // A refused candidate keeps the square on both axes: it does not slide along an edge.
    services.setImgCursor(onSquare(state.player, X, Y) ? Cursor::crSizeAll : Cursor::crDefault);
}

void imgMouseUp(GameState &state)
{
    state.dragging = false;
}
