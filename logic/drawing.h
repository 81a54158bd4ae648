// The three fills that make up every picture of the playfield.
#pragma once

#include "game_state.h"
#include "services.h"

void clearField(Services &services);
void paintSquare(Services &services, Point player);
void paintBlock(Services &services, const TBlock &block);
