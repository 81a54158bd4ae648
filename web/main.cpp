// The game's entry points for the page: start-up, the pointer on the field and the timer's tick.
// The page shows its error box for whatever fails in them (web/page.js).
#include "game.h"
#include "web_services.h"

#include <emscripten.h>

namespace
{

GameState state;
WebServices services([] { imgMouseUp(state); });

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void qfLanguageChanged()
{
    services.languageChanged();
}

EMSCRIPTEN_KEEPALIVE void qfStart()
{
    setupGame(state, services);
}

EMSCRIPTEN_KEEPALIVE void qfMouseDown(int x, int y)
{
    imgMouseDown(state, services, x, y);
}

EMSCRIPTEN_KEEPALIVE void qfMouseMove(int x, int y)
{
    imgMouseMove(state, services, x, y);
}

EMSCRIPTEN_KEEPALIVE void qfMouseUp()
{
    imgMouseUp(state);
}

EMSCRIPTEN_KEEPALIVE void qfTick()
{
    moverTimer(state, services);
}

} // extern "C"
