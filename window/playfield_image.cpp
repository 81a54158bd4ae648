#include "playfield_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace
{

// Many more fills than a tick makes (four blocks and the square) between two clearings of the field.
constexpr qsizetype MaxFills = 64;

bool isGameButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

// Pixel under the pointer; floor keeps fractional positions left of or above the image negative.
QPoint pixelOf(const QMouseEvent *event)
{
    const QPointF position = event->position();
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace

PlayfieldImage::PlayfieldImage(QWidget *parent)
    : QWidget(parent)
{
    // The picture covers the whole image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PlayfieldImage::canvas()
{
    if (m_size.isEmpty())
        m_size = size(); // the picture starts white
    return QRect(QPoint(0, 0), m_size);
}

void PlayfieldImage::setBrushColor(const QColor &color)
{
    canvas();
    m_brush = color.rgb();
}

QRect PlayfieldImage::clipRect()
{
    return canvas();
}

void PlayfieldImage::fillRect(const QRect &rect)
{
    const QRect field = canvas();
    const QRect area = rect.intersected(field);
    if (area.isEmpty())
        return;
    m_pictureCurrent = false;
    if (area == field) {
        // Where the fills since the last clearing lay, the picture changes; elsewhere it keeps
        // its colour, unless that colour changes too.
        if (m_base.isNull() && m_background == m_brush) {
            for (const Fill &fill : std::as_const(m_fills))
                mark(fill.area);
        } else {
            mark(field);
        }
        m_base = QImage();
        m_background = m_brush;
        m_fills.clear();
        return;
    }
    // A picture filled piece by piece for long, without clearing, keeps its fills as a picture.
    if (m_fills.size() == MaxFills) {
        m_base = picture();
        m_fills.clear();
    }
    m_fills.append({area, m_brush});
    mark(area);
}

const QImage &PlayfieldImage::picture() const
{
    if (m_size.isEmpty())
        return m_picture; // null
    if (!m_pictureCurrent) {
        // RGB32: the format of the window's own picture on X11 and offscreen.
        if (!m_base.isNull())
            m_picture = m_base;
        else {
            m_picture = QImage(m_size, QImage::Format_RGB32);
            m_picture.fill(m_background);
        }
        QPainter painter(&m_picture);
        for (const Fill &fill : m_fills)
            painter.fillRect(fill.area, QColor::fromRgb(fill.colour));
        m_pictureCurrent = true;
    }
    return m_picture;
}

void PlayfieldImage::mark(const QRect &area)
{
    // One rectangle around all that changed since the last repaint: Qt joins a growing rectangle
    // to what it has marked at almost no cost, where joining ten separate pieces a tick cost more
    // than drawing them.
    m_marked |= area;
    update(m_marked);
}

void PlayfieldImage::paintEvent(QPaintEvent *event)
{
    m_marked = QRect();
    // Qt limits the painter to the part to repaint: each fill writes only the pixels it reaches
    // there.
    QPainter painter(this);
    const QRect field(QPoint(0, 0), m_size);
    if (!m_base.isNull()) {
        for (const QRect &part : event->region() & field)
            painter.drawImage(part.topLeft(), m_base, part);
    } else if (!field.isEmpty()) {
        painter.fillRect(field & event->rect(), QColor::fromRgb(m_background));
    }
    for (const Fill &fill : std::as_const(m_fills))
        painter.fillRect(fill.area & event->rect(), QColor::fromRgb(fill.colour));
    // Outside the picture (before its first use, or if the image were larger) the window colour shows.
    const QRegion uncovered = event->region() - QRegion(field);
    for (const QRect &part : uncovered)
        painter.fillRect(part, palette().window());
}

bool PlayfieldImage::isOver(QPoint position) const
{
    return rect().contains(position);
}

void PlayfieldImage::cancelCapture()
{
    if (!m_leftCaptured)
        return;
    m_leftCaptured = false;
    Q_EMIT mouseUp(Qt::LeftButton, -1, -1);
}

void PlayfieldImage::endLostCapture(Qt::MouseButtons buttonsHeld)
{
    // A capture whose left release never came (Qt lost the grab): end it as a cancelled one.
    if (m_leftCaptured && !(buttonsHeld & Qt::LeftButton))
        cancelCapture();
}

bool PlayfieldImage::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        // A modal window opens over ours: Qt drops its grab and will send neither the release nor
        // the held button's moves. The game expects a release at (-1, -1) here.
        cancelCapture();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled())
            cancelCapture();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PlayfieldImage::press(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (!isGameButton(button))
        return;
    endLostCapture(event->buttons() & ~button);
    const QPoint at = pixelOf(event);
    if (!m_leftCaptured && !isOver(at))
        return; // Qt's implicit grab of another button brought it here: only a left press captures
    if (button == Qt::LeftButton)
        m_leftCaptured = true;
    Q_EMIT mouseDown(button, at.x(), at.y());
}

void PlayfieldImage::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void PlayfieldImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends press, release, double click, release: the double click stands for the second press.
    press(event);
}

void PlayfieldImage::mouseMoveEvent(QMouseEvent *event)
{
    endLostCapture(event->buttons());
    const QPoint at = pixelOf(event);
    if (m_leftCaptured || isOver(at))
        Q_EMIT mouseMove(at.x(), at.y());
}

void PlayfieldImage::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (!isGameButton(button))
        return;
    const QPoint at = pixelOf(event);
    if (!m_leftCaptured && !isOver(at))
        return; // without the capture, a release elsewhere is never delivered
    if (button == Qt::LeftButton)
        m_leftCaptured = false;
    Q_EMIT mouseUp(button, at.x(), at.y());
}
