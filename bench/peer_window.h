// The peer: this game's window as a competent Qt developer would write it without any of our
// tuning, the reference the game must match or beat. A plain widget shows a 300 x 300 QImage;
// every 40 ms a precise QTimer moves four blocks and the square's picture is painted afresh with
// QPainter::fillRect (the field cleared, then five rectangles: four blocks and the square), and a
// QLabel in a QStatusBar shows the seconds from QLocale().toString(seconds, 'f', 2) + " Sekunden".
// The window has the game's size.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;

class PeerWindow : public QWidget
{
public:
    PeerWindow();

    // Starts the clock and the timer.
    void start();

    // One period: move, paint the picture, show the clock at `seconds`. The timer calls it with
    // the seconds since start(); a benchmark calls it directly.
    void tick(double seconds);

private:
    // Shows the picture at its top-left corner.
    class PictureView : public QWidget
    {
    public:
        explicit PictureView(const QImage &picture, QWidget *parent);

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        const QImage &m_picture;
    };

    struct Block {
        QRect rect;
        int dx;
        int dy;
    };

    QImage m_picture;
    std::array<Block, 4> m_blocks;
    QRect m_square;
    PictureView *m_view;
    QLabel *m_clock;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
};
