// Start-up: the application, its title and icon, the game's state and rules, the one window, the
// event loop, exit code 0.
#include "box_presenter.h"
#include "game_handlers.h"
#include "main_form.h"
#include "start_up.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include "windows_mouse_moves.h"
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef Q_OS_WIN
    // Windows: Qt 6.4's Windows plugin drops some mouse moves (windows_mouse_moves.h).
    WindowsMouseMoves windowsMouseMoves;
    application.installNativeEventFilter(&windowsMouseMoves);
#endif
    describeApplication();
    GameState state;
    GameRules game(state);
    ModalBox box;
    const auto window = openMainWindow(game, box);
    QApplication::exec();
    return endProgram(0);
}
