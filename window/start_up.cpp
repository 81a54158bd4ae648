#include "start_up.h"

#include "main_form.h"
#include "platform.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        // Read as PNG and nothing else: a reader left to guess the format loads every installed
        // image plugin first.
        QImageReader reader(QStringLiteral(":/icons/quaderflucht-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

void describeApplication()
{
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(QUADERFLUCHT_VERSION));
    QApplication::setWindowIcon(applicationIcon());
    // Ties the window to its desktop entry, so desktops show the entry's name and icon for it.
    QApplication::setDesktopFileName(QStringLiteral(QUADERFLUCHT_APP_ID));
}

std::unique_ptr<TForm1> openMainWindow(GameHandlers &game, BoxPresenter &box)
{
    auto window = std::make_unique<TForm1>(game, box); // sets Form1; FormCreate lays out the first round
    centreOnScreen(*window);
    window->show();
    repaintOnActivation(*window);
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

void repaintOnActivation(QWidget &window)
{
    // Wayland: Qt 6.4's plugin redraws its own title bar only with a new picture (docs/linux.md).
    if (!onWayland())
        return;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &window, [&window] { window.update(); });
}

int endProgram(int exitCode)
{
    // Wayland: Qt 6.4's plugin can hang for good in its teardown (docs/linux.md): the process ends here.
    if (onWayland()) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
