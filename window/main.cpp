// Start-up: the application, its title and icon, the one window, the event loop, exit code 0.
#include "application.h"
#include "main_form.h"
#include "start_up.h"

#ifdef Q_OS_WIN
#include "windows_mouse_moves.h"
#endif

int main(int argc, char *argv[])
{
    Application application(argc, argv);
#ifdef Q_OS_WIN
    // Windows: Qt's plugin would drop the first move back over the window after a release outside it.
    WindowsMouseMoves windowsMouseMoves;
    application.installNativeEventFilter(&windowsMouseMoves);
#endif
    describeApplication();
    const auto window = openMainWindow();
    Application::exec();
    return endProgram(0);
}
