/*
 * Paints the playfield in solid fills, setting the brush before each because fillRect takes no
 * colour.
 */
#include "drawing.h"

void clearField(Services &services)
{
    services.setBrushColor(clBlack);
    services.fillRect(services.clipRect());
}

void paintSquare(Services &services, Point player)
{
    services.setBrushColor(clRed);
    // At (0, 0) this covers pixels 0 ... 39.
    services.fillRect({player.X, player.Y, player.X + SquareSize, player.Y + SquareSize});
}

void paintBlock(Services &services, const TBlock &block)
{
    services.setBrushColor(clBlue);
    services.fillRect({block.Pos.X, block.Pos.Y, block.Pos.X + block.Width, block.Pos.Y + block.Height});
}
