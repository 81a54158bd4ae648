#include "qt_services.h"

#include "mover_timer.h"
#include "platform.h"
#include "playfield_image.h"
#include "status_bar.h"
#include "tick_count.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace
{

QString fromLogic(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QtServices::QtServices(PlayfieldImage &img, StatusBar &statusBar, MoverTimer &mover, QObject *parent)
    : QObject(parent)
    , m_img(img)
    , m_statusBar(statusBar)
    , m_mover(mover)
{
    readRegionalSettings();
    // Qt sends QEvent::LocaleChange to the application and its widgets where the platform announces
    // new regional settings; on Linux nothing announces it.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void QtServices::setBrushColor(Color color)
{
    m_img.setBrushColor(QColor(color.red, color.green, color.blue));
}

Rect QtServices::clipRect()
{
    const QRect area = m_img.clipRect();
    return Rect {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

void QtServices::fillRect(const Rect &rect)
{
    m_img.fillRect(QRect(QPoint(rect.left, rect.top), QSize(rect.right - rect.left, rect.bottom - rect.top)));
}

void QtServices::setStatusText(const std::string &text)
{
    m_statusBar.setPanelText(fromLogic(text));
}

bool QtServices::moverEnabled() const
{
    return m_mover.timerEnabled();
}

void QtServices::setMoverEnabled(bool enabled)
{
    m_mover.setTimerEnabled(enabled);
}

void QtServices::setImgCursor(Cursor cursor)
{
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    if (cursor == Cursor::crSizeAll)
        m_img.setCursor(Qt::SizeAllCursor);
    else
        m_img.unsetCursor(); // the window's ordinary arrow
}

void QtServices::messageBox(const std::string &text, const std::string &caption)
{
    // The box must end a left-button hold with a release at (-1, -1) before it shows itself. Qt
    // sends nothing of the kind, so the image is told here, first.
    m_img.cancelCapture();
    m_boxPresenter(fromLogic(text), fromLogic(caption));
}

std::uint32_t QtServices::getTickCount()
{
    return systemTickCount();
}

void QtServices::randomize()
{
    m_random.randomize();
}

int QtServices::random(int bound)
{
    return m_random.below(bound);
}

RegionalSeparators QtServices::regionalSeparators()
{
    return m_separators;
}

void QtServices::setBoxPresenter(BoxPresenter presenter)
{
    m_boxPresenter = std::move(presenter);
}

void QtServices::setLocaleSource(LocaleSource source)
{
    m_localeSource = std::move(source);
    readRegionalSettings();
}

void QtServices::readRegionalSettings()
{
    const QLocale locale = m_localeSource();
    m_separators.decimal = locale.decimalPoint().toStdString();
    m_separators.grouping = locale.groupSeparator().toStdString();
}

bool QtServices::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        readRegionalSettings();
    return QObject::eventFilter(watched, event);
}

void QtServices::showMessageBox(const QString &text, const QString &caption)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")); // CR LF is one line break
    QMessageBox box(QMessageBox::NoIcon, caption, shown, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // a plain OK button, as the box has no icon either
    // Wayland: the box is a top-level of its own, and once it closes the compositor picks the window
    // that gets the keyboard. Naming the game window as the box's parent tells the compositor that
    // the box belongs to it, so the keyboard goes back to the game. Elsewhere the box keeps no owner.
    if (QWidget *game = QApplication::activeWindow(); game && onWayland()) {
        box.winId();
        box.windowHandle()->setTransientParent(game->windowHandle());
    }
    box.exec();
}
