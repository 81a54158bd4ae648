#include "box_presenter.h"

#include "platform.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

void ModalBox::present(const QString &text, const QString &caption)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")); // CR LF is one line break
    QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain OK button, as the box has no icon either
    // Wayland: the compositor picks the window that gets the keyboard once a top-level closes; the
    // game window as the box's transient parent gives it back to the game.
    if (QWidget *game = QApplication::activeWindow(); game && onWayland()) {
        box.winId();
        box.windowHandle()->setTransientParent(game->windowHandle());
    }
    box.exec();
}
