// The peer: this game's window as a competent Qt developer would write it, the reference the game
// must match or beat. A plain widget shows a QImage of the field's size; every tick period of the
// game a precise QTimer moves as many blocks as the game has, the picture is painted afresh with
// QPainter::fillRect (the field cleared, the blocks, the square) and a QLabel in a QStatusBar
// shows QLocale().toString(seconds, 'f', 2) + " Sekunden". A press grabs the square, and the next period
// draws it where the pointer has taken it, as the game does. The window has the game's size.
#pragma once

#include "constants.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;

// The blocks of a round in full swing: the middle size and step of the game's blocks.
inline constexpr int PeerBlockSize = BlockSizeMin + BlockSizeChoices / 2;
inline constexpr int PeerStep = BlockStepMin + BlockStepChoices / 2;
// Where the peer's window stands, beside the game's at (0, 0).
inline constexpr QPoint PeerAt(FieldSize + 100, 0);
// Where block `index` stands still while a square is dragged through the middle of the field:
// spread down the field's right edge and along its bottom, clear of the square's way.
QPoint stillBlockAt(int index);

class PeerWindow : public QWidget
{
public:
    // Blocks heading from the corners for the middle, or standing still where stillBlockAt says.
    explicit PeerWindow(bool still = false);

    void start(); // the clock and the timer
    // One period: move, paint the picture, show the clock at `seconds`.
    void tick(double seconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Block {
        QRect rect;
        QPoint step;
    };

    QImage m_picture;
    std::array<Block, BlockCount> m_blocks;
    QRect m_square;
    QPoint m_grab; // from the pointer to the square's corner, while held
    QLabel *m_clock;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
};
