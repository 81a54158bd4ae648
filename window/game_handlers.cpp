/*
 * Each method passes the held state, and any services and coordinates, to the global function of
 * its own name.
 */
#include "game_handlers.h"

#include "game.h"

// Only a reference is kept, so the state must outlive this object.
GameRules::GameRules(GameState &state)
    : m_state(state)
{
}

// Without the leading :: the name would find this member and not compile.
void GameRules::setupGame(Services &services)
{
    ::setupGame(m_state, services);
}

void GameRules::newgame(Services &services)
{
    ::newgame(m_state, services);
}

void GameRules::moverTimer(Services &services)
{
    ::moverTimer(m_state, services);
}

void GameRules::imgMouseDown(Services &services, std::int32_t X, std::int32_t Y)
{
    ::imgMouseDown(m_state, services, X, Y);
}

void GameRules::imgMouseMove(Services &services, std::int32_t X, std::int32_t Y)
{
    ::imgMouseMove(m_state, services, X, Y);
}

void GameRules::imgMouseUp()
{
    ::imgMouseUp(m_state);
}
