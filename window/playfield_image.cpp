#include "playfield_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{

// More fills than a tick makes (four blocks and the square) between two clearings of the field.
constexpr qsizetype MaxTrackedFills = 64;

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

QImage &PlayfieldImage::canvas()
{
    if (m_picture.isNull()) {
        // RGB32 is the backing store's own format on X11 and offscreen: drawing it is a plain copy.
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(Qt::white);
        m_background = m_picture.pixel(0, 0);
    }
    return m_picture;
}

void PlayfieldImage::setBrushColor(const QColor &color)
{
    canvas();
    m_brush = color.rgb();
}

QRect PlayfieldImage::clipRect()
{
    return canvas().rect();
}

void PlayfieldImage::fillRect(const QRect &rect)
{
    QImage &picture = canvas();
    const QRect area = rect.intersected(picture.rect());
    if (area.isEmpty())
        return;
    if (area != picture.rect()) {
        fill(area, m_brush);
        // A picture filled piece by piece for long has no background worth keeping track of.
        if (m_filledSince.size() < MaxTrackedFills)
            m_filledSince.append(area);
        else
            m_background.reset();
        return;
    }
    // A tick begins by clearing the whole field and then draws the blocks and the square: clearing
    // only where the last tick drew keeps the picture the same, at a fraction of the cost, and the
    // screen is repainted only where a block or the square stood or now stands.
    if (m_background == m_brush) {
        for (const QRect &filled : std::as_const(m_filledSince))
            fill(filled, m_brush);
    } else {
        picture.fill(m_brush);
        update();
    }
    m_background = m_brush;
    m_filledSince.clear();
}

void PlayfieldImage::fill(const QRect &area, QRgb pixel)
{
    // Row by row into the picture's own pixels: no painter to open, no image to wrap them in.
    // Optimised as the game is built (Release), each row becomes a loop of vector stores.
    const qsizetype stride = m_picture.bytesPerLine();
    uchar *row = m_picture.bits() + area.top() * stride + area.left() * qsizetype(sizeof(QRgb));
    for (int y = 0; y < area.height(); ++y, row += stride)
        std::fill_n(reinterpret_cast<QRgb *>(row), area.width(), pixel);
    update(area);
}

void PlayfieldImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRegion dirty = event->region();
    if (!m_picture.isNull()) {
        for (const QRect &part : dirty)
            painter.drawImage(part.topLeft(), m_picture, part);
    }
    // Outside the picture (before its first use, or if the image were larger) the window colour shows.
    const QRegion uncovered = dirty - QRegion(m_picture.rect());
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
