// The game as its window runs it: the handlers of logic/game.h over the run's one game state. The
// window enters them from its events and hands them its services. Start-up gives the window the
// game's own rules; tests give it handlers of their own that watch or fail them.
#pragma once

#include "game_state.h"
#include "services.h"

#include <cstdint>

class GameHandlers
{
public:
    virtual ~GameHandlers() = default;

    virtual void setupGame(Services &services) = 0;
    virtual void newgame(Services &services) = 0;
    virtual void moverTimer(Services &services) = 0;
    virtual void imgMouseDown(Services &services, std::int32_t X, std::int32_t Y) = 0;
    virtual void imgMouseMove(Services &services, std::int32_t X, std::int32_t Y) = 0;
    virtual void imgMouseUp() = 0;
};

// The game's rules (logic/) over a game state that whoever makes the window keeps beside it.
class GameRules final : public GameHandlers
{
public:
    explicit GameRules(GameState &state);

    void setupGame(Services &services) override;
    void newgame(Services &services) override;
    void moverTimer(Services &services) override;
    void imgMouseDown(Services &services, std::int32_t X, std::int32_t Y) override;
    void imgMouseMove(Services &services, std::int32_t X, std::int32_t Y) override;
    void imgMouseUp() override;

private:
    GameState &m_state;
};
