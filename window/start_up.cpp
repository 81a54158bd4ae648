#include "start_up.h"

#include "platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
