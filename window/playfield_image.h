// The playfield image `img`: owns the field's picture that the game paints, shows it unscaled at
// its top-left corner, and turns Qt's mouse events into the game's pointer events by the delivery
// rules that the game relies on:
//
//   - a left press over the image captures the mouse until the left button is released: meanwhile
//     every move, press and release reaches the image wherever the pointer is;
//   - without that capture, presses, moves and releases reach the image only over it (from 0 to the
//     field's last pixel on both axes), although Qt's implicit grab sends them here from anywhere
//     while a button is held;
//   - only the left, middle and right buttons count;
//   - a pointer position counts in the pixel it lies in, fractional ones too (under a scaled screen);
//   - a double click is a second press;
//   - a capture cut short (the window blocked by a modal box, or the grab lost with the button up)
//     still ends with a left release at (-1, -1).
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>

class PlayfieldImage : public QWidget
{
    Q_OBJECT

public:
    explicit PlayfieldImage(QWidget *parent = nullptr);

    // The canvas. Its first use makes the picture, white, of the image's own size at that moment.
    void setBrushColor(const QColor &color);
    QRect clipRect();
    void fillRect(const QRect &rect); // clipped to the picture; repaints what it filled

    // Ends a left-button capture with a left release at (-1, -1) to the handlers. Does nothing
    // without a capture.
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
    QImage &canvas();
    void fillInPicture(const QRect &area);
    void press(QMouseEvent *event);
    void endLostCapture(Qt::MouseButtons buttonsHeld);
    bool isOver(QPoint position) const;

    QImage m_picture;
    QColor m_brush = Qt::white;
    QColor m_clearedIn = Qt::white; // the colour of the last fill of the whole picture
    QRegion m_filledSinceClearing; // the fills since then
    bool m_leftCaptured = false;
};
