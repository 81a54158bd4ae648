// Choosing the blocks once per run and laying out each round.
#include "drawing.h"
#include "game.h"

void setupGame(GameState &state, Services &services)
{
    services.randomize();
    for (TBlock &block : state.blocks) {
        block.Width = BlockSizeMin + services.random(BlockSizeChoices);
        block.Height = BlockSizeMin + services.random(BlockSizeChoices);
        block.Step = static_cast<std::uint8_t>(BlockStepMin + services.random(BlockStepChoices));
    }
    newgame(state, services);
}

// Lays out a round without ending a hold: dragging and grabOffset stay as they are. The box
// "Ende" ends a left-button hold as it opens, but a right- or middle-button hold lives on into
// the new round (see imgMouseMove).
void newgame(GameState &state, Services &services)
{
    clearField(services);
    state.player = {0, 0};
    paintSquare(services, state.player);
    for (TBlock &block : state.blocks) {
        // The vertical position is drawn first.
        const std::int32_t y = PlacementOrigin + services.random(PlacementSpan - block.Height);
        const std::int32_t x = PlacementOrigin + services.random(PlacementSpan - block.Width);
        block.Pos = {x, y};
        block.Dir = dirNone;
        paintBlock(services, block);
    }
    // A fixed German text whatever the regional settings: only a running clock follows them.
    services.setStatusText("0,00 Sekunden");
}
