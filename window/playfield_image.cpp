#include "playfield_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{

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
        // RGB32: the format of the window's own picture on X11 and offscreen, so a repaint copies.
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(Qt::white);
    }
    return m_picture;
}

void PlayfieldImage::setBrushColor(const QColor &color)
{
    canvas();
    m_brush = color;
}

QRect PlayfieldImage::clipRect()
{
    return canvas().rect();
}

void PlayfieldImage::fillRect(const QRect &rect)
{
    const QRect area = rect & canvas().rect();
    if (area.isEmpty())
        return;
    // A tick clears the field in the colour it has and fills the blocks and the square anew: only
    // the places of the last fills and of the new ones change, in the picture and on the screen.
    if (area == m_picture.rect()) {
        if (m_brush != m_clearedIn) {
            m_picture.fill(m_brush);
            update();
        } else {
            for (const QRect &part : std::as_const(m_filledSinceClearing))
                fillInPicture(part);
            update(m_filledSinceClearing);
        }
        m_clearedIn = m_brush;
        m_filledSinceClearing = QRegion();
    } else {
        fillInPicture(area);
        update(area);
        m_filledSinceClearing += area;
    }
}

void PlayfieldImage::fillInPicture(const QRect &area)
{
    // Row by row, as the fills are solid and the picture is RGB32 (what a painter per fill costs:
    // docs/performance.md).
    const QRgb pixel = m_brush.rgb();
    const qsizetype stride = m_picture.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *row = reinterpret_cast<QRgb *>(m_picture.bits()) + area.top() * stride + area.left();
    for (int y = 0; y < area.height(); ++y, row += stride)
        std::fill_n(row, area.width(), pixel);
}

void PlayfieldImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The image keeps the size of its picture; before the canvas is first used, the window colour.
    for (const QRect &part : event->region()) {
        if (m_picture.isNull())
            painter.fillRect(part, palette().window());
        else
            painter.drawImage(part.topLeft(), m_picture, part);
    }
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
    // A modal window opens over ours: Qt drops its grab and will send neither the release nor the
    // held button's moves. The game expects a release at (-1, -1) here.
    if (event->type() == QEvent::WindowBlocked)
        cancelCapture();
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
