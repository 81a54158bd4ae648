#include "qt_services.h"

#include "box_presenter.h"
#include "playfield_image.h"

#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <chrono>

namespace
{

QString fromLogic(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QtServices::QtServices(PlayfieldImage &img, QLabel &panel, QTimer &mover, BoxPresenter &box)
    : m_img(img)
    , m_panel(panel)
    , m_mover(mover)
    , m_box(box)
{
    readRegionalSettings();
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
    m_panel.setText(fromLogic(text)); // the text it already shows changes nothing
}

bool QtServices::moverEnabled() const
{
    return m_mover.isActive();
}

void QtServices::setMoverEnabled(bool enabled)
{
    // Switching on while on keeps the running period.
    if (enabled == m_mover.isActive())
        return;
    if (enabled)
        m_mover.start();
    else
        m_mover.stop();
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
    m_box.present(fromLogic(text), fromLogic(caption));
}

std::uint32_t QtServices::getTickCount()
{
    // steady_clock never jumps with the wall clock. Cut to 32 bits, the count wraps after about
    // 49.7 days, and the clock's unsigned difference stays right across the wrap.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void QtServices::randomize()
{
    m_random.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int QtServices::random(int bound)
{
    return m_random.below(bound);
}

RegionalSeparators QtServices::regionalSeparators()
{
    return m_separators;
}

void QtServices::readRegionalSettings()
{
    const QLocale locale; // the system's, as the game sets no other default
    m_separators.decimal = locale.decimalPoint().toStdString();
    m_separators.grouping = locale.groupSeparator().toStdString();
}
