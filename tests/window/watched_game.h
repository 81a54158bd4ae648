// Handlers for a test's window: the game's own rules over a state that the test reads and sets,
// each with a probe that runs first, given the handler's name: a test's recorder, or its failure.
// They keep the services that the window hands to the game, from FormCreate on.
#pragma once

#include "game_handlers.h"

#include <functional>
#include <string_view>

class WatchedGame final : public GameHandlers
{
public:
    using Probe = std::function<void(std::string_view handler)>;

    void setupGame(Services &windowServices) override
    {
        services = &windowServices;
        enter("setupGame");
        m_rules.setupGame(windowServices);
    }
    void newgame(Services &windowServices) override
    {
        enter("newgame");
        m_rules.newgame(windowServices);
    }
    void moverTimer(Services &windowServices) override
    {
        enter("moverTimer");
        m_rules.moverTimer(windowServices);
    }
    void imgMouseDown(Services &windowServices, std::int32_t X, std::int32_t Y) override
    {
        enter("imgMouseDown");
        m_rules.imgMouseDown(windowServices, X, Y);
    }
    void imgMouseMove(Services &windowServices, std::int32_t X, std::int32_t Y) override
    {
        enter("imgMouseMove");
        m_rules.imgMouseMove(windowServices, X, Y);
    }
    void imgMouseUp() override
    {
        enter("imgMouseUp");
        m_rules.imgMouseUp();
    }

    GameState state;
    Probe probe;
    Services *services = nullptr;

private:
    void enter(std::string_view handler)
    {
        if (probe)
            probe(handler);
    }

    GameRules m_rules {state};
};
