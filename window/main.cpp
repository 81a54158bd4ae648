// Start-up: the application, its title and icon, the one window, the event loop, exit code 0.
#include "application.h"
#include "main_form.h"
#include "start_up.h"

#include <memory>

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
    Application::setApplicationName(QString::fromUtf8(ApplicationTitle));
    Application::setApplicationVersion(QStringLiteral(QUADERFLUCHT_VERSION));
    Application::setWindowIcon(applicationIcon());
    // Ties the window to its desktop entry, so desktops show the entry's name and icon for it.
    Application::setDesktopFileName(QStringLiteral(QUADERFLUCHT_APP_ID));

    const auto window = std::make_unique<TForm1>(); // sets Form1; FormCreate lays out the first round
    centreOnScreen(*Form1);
    Form1->show();
    repaintOnActivation(*Form1);
    Application::exec();
    return endProgram(0);
}
