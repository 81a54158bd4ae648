// The game's entry points for the page: start-up, the pointer on the field and the timer's tick.
// Each one catches what the game throws, so a failure shows the error box and play goes on.
#include "game.h"
#include "web_services.h"

#include <emscripten.h>

#include <exception>

namespace
{

GameState state;
WebServices services([] { imgMouseUp(state); });

template<typename Handler> void guarded(Handler handler)
{
    try {
        handler();
    } catch (const std::exception &failure) {
        services.showError(failure.what());
    } catch (...) {
        services.showError("Unbekannter Fehler.");
    }
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void qfLanguageChanged()
{
    guarded([] { services.languageChanged(); });
}

EMSCRIPTEN_KEEPALIVE void qfStart()
{
    guarded([] { setupGame(state, services); });
}

EMSCRIPTEN_KEEPALIVE void qfMouseDown(int x, int y)
{
    guarded([&] { imgMouseDown(state, services, x, y); });
}

EMSCRIPTEN_KEEPALIVE void qfMouseMove(int x, int y)
{
    guarded([&] { imgMouseMove(state, services, x, y); });
}

EMSCRIPTEN_KEEPALIVE void qfMouseUp()
{
    guarded([] { imgMouseUp(state); });
}

EMSCRIPTEN_KEEPALIVE void qfTick()
{
    guarded([] { moverTimer(state, services); });
}

} // extern "C"
