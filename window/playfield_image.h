// The playfield image `img`: owns the 300 x 300 picture that the game paints, shows it unscaled at
// its top-left corner, and turns Qt's mouse events into the game's pointer events by the delivery
// rules that the game relies on:
//
//   - a left press over the image captures the mouse until the left button is released: meanwhile
//     every move, press and release reaches the image wherever the pointer is;
//   - without that capture, presses, moves and releases reach the image only over it (0 ... 299 on
//     both axes), although Qt's implicit grab sends them here from anywhere while a button is held;
//   - a double click is a second press;
//   - a capture cut short (the window blocked by a modal box, or disabled) still ends with a left
//     release at (-1, -1).
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

class PlayfieldImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool leftCaptured READ leftCaptured)

public:
    explicit PlayfieldImage(QWidget *parent = nullptr);

    // The canvas. Its first use makes the picture, of the image's own size at that moment.
    void setBrushColor(const QColor &color);
    QRect clipRect();
    void fillRect(const QRect &rect); // clipped to the picture; marks the image for repainting

    // The picture as painted so far; null before the first use of the canvas.
    const QImage &picture() const;

    bool leftCaptured() const { return m_leftCaptured; }

    // Ends a left-button capture as a disabled window must: a left release at
    // (-1, -1) reaches the handlers. Does nothing without a capture.
    void cancelCapture();

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A fill of a part of the picture in one colour.
    struct Fill {
        QRect area;
        QRgb colour;
    };

    QRect canvas();
    void mark(const QRect &area); // for repainting
    void press(QMouseEvent *event);
    void endLostCapture(Qt::MouseButtons buttonsHeld);
    bool isOver(QPoint position) const;

    // The picture is kept as what made it: the last fill of the whole picture (its colour, or the
    // picture as it stood when too many fills had come since) and the fills after it, in order.
    // A tick clears the whole field and fills the blocks and the square: a repaint draws the part
    // it repaints from those six fills straight into the window, and only the rectangle around
    // where the blocks and the square stood and now stand is repainted. No picture of the whole
    // field is written or read in play; it is made when someone asks for it.
    QSize m_size; // empty before the first use of the canvas
    QRgb m_brush = qRgb(255, 255, 255);
    QRgb m_background = qRgb(255, 255, 255);
    QImage m_base; // when set, the picture under the fills instead of the background colour
    QList<Fill> m_fills;
    mutable QImage m_picture; // made from the above when asked for
    mutable bool m_pictureCurrent = false;
    QRect m_marked; // for repainting, since the last repaint
    bool m_leftCaptured = false;
};
