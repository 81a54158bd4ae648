// The game's handlers. The window calls them from its events, in this protocol:
//
//   setupGame             once, while the window is created: seeds the random sequence, picks each
//                         block's size and step for the whole run, then lays out the first round.
//   imgMouseDown          a press on the playfield: the first press of a round starts the clock and
//                         switches the timer on; a press on the square grabs it.
//   imgMouseMove          the pointer moved: a held square follows it within the field, otherwise
//                         the cursor shows whether the pointer is over the square.
//   imgMouseUp            any release ends the hold.
//   moverTimer            each tick while the timer runs: moves, draws and tests the blocks and
//                         shows the clock. On a touch it stops the timer, shows the time in the
//                         status bar and a box "Ende", and once the box is gone calls newgame;
//                         should the box fail, newgame still runs before the failure goes on.
//   newgame               lays out a round: black field, square at (0, 0), blocks at rest.
//
// Coordinates are playfield pixels and may lie outside the field while the mouse is captured.
#pragma once

#include "game_state.h"
#include "services.h"

#include <cstdint>

void setupGame(GameState &state, Services &services);
void newgame(GameState &state, Services &services);
void moverTimer(GameState &state, Services &services);
void imgMouseDown(GameState &state, Services &services, std::int32_t X, std::int32_t Y);
void imgMouseMove(GameState &state, Services &services, std::int32_t X, std::int32_t Y);
void imgMouseUp(GameState &state);
