#include "start_up.h"

#include "application.h"
#include "main_form.h"
#include "platform.h"

#include <QScreen>

#include <algorithm>

void describeApplication()
{
    Application::setApplicationName(QString::fromUtf8(ApplicationTitle));
    Application::setApplicationVersion(QStringLiteral(QUADERFLUCHT_VERSION));
    Application::setWindowIcon(applicationIcon());
    // Ties the window to its desktop entry, so desktops show the entry's name and icon for it.
    Application::setDesktopFileName(QStringLiteral(QUADERFLUCHT_APP_ID));
}

std::unique_ptr<TForm1> openMainWindow()
{
    auto window = std::make_unique<TForm1>(); // sets Form1; FormCreate lays out the first round
    centreOnScreen(*window);
    window->show();
    return window;
}

QPoint centredPosition(QSize outerSize, QSize screenSize)
{
    const int left = (screenSize.width() - outerSize.width()) / 2;
    const int top = (screenSize.height() - outerSize.height()) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

void centreOnScreen(QWidget &window)
{
    // Wayland: a client cannot place its top-level window, the compositor chooses where it opens.
    // Nothing is asked of the platform there, so start-up neither moves the window nor waits on
    // its frame.
    if (onWayland())
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer size counts the frame, which the platform reports once the native window exists.
    (void)window.winId();
    const QSize outer = window.frameGeometry().size();
    window.move(screen->geometry().topLeft() + centredPosition(outer, screen->geometry().size()));
}
