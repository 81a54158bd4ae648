/*
 * Keeps the whole field in one off-screen picture, so that changing it and showing it are separate
 * steps. Each timer period moves the blocks, repaints the picture and asks for an update; the
 * paint event that follows only copies the exposed part. Mouse events change just the square's
 * position, which the next period draws.
 */
#include "peer_window.h"

#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

namespace
{
constexpr int Near = 10, Far = FieldSize - PeerBlockSize - Near; // a block's corner this far in
} // namespace

QPoint stillBlockAt(int index)
{
    constexpr int edge = Far - Near;
    // Distance along a path of length 2 * edge that turns at (Far, Far). With five blocks, index 2
    // lands on that turn and index 4 ends at (Near, Far). The test avoids dividing by zero for a
    // single block.
    const int along = BlockCount > 1 ? 2 * edge * index / (BlockCount - 1) : 0;
    return along <= edge ? QPoint(Far, Near + along) : QPoint(Far - (along - edge), Far);
}

PeerWindow::PeerWindow(bool still)
    : m_picture(FieldSize, FieldSize, QImage::Format_RGB32)
    , m_square(0, 0, SquareSize, SquareSize)
{
    for (int i = 0; i < BlockCount; ++i) {
        // The corners in turn, each heading for the middle; a second round of them a step further in.
        const QPoint inward(i % 2 ? -PeerStep : PeerStep, i % 4 < 2 ? PeerStep : -PeerStep);
        // Block 5, for instance, starts at the top right one step in from block 1, so the two do
        // not coincide.
        const QPoint corner = QPoint(i % 2 ? Far : Near, i % 4 < 2 ? Near : Far) + i / 4 * inward;
        m_blocks[i] = still ? Block {QRect(stillBlockAt(i), QSize(PeerBlockSize, PeerBlockSize)), QPoint()}
                            : Block {QRect(corner, QSize(PeerBlockSize, PeerBlockSize)), inward};
    }
    m_picture.fill(Qt::black);
    setFixedSize(FieldSize, GameHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statusBar->setAutoFillBackground(true); // so the window paints only the field
    statusBar->setGeometry(0, FieldSize, FieldSize, StatusBarHeight);
    m_clock = new QLabel(QLocale().toString(0.0, 'f', 2) + QStringLiteral(" Sekunden"));
    statusBar->addPermanentWidget(m_clock);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(m_elapsed.elapsed() / 1000.0); });
}

void PeerWindow::start()
{
    // Started before the timer, as each timeout reads it.
    m_elapsed.start();
    m_timer.start();
}

void PeerWindow::tick(double seconds)
{
    QPainter painter(&m_picture);
    painter.fillRect(m_picture.rect(), Qt::black);
    for (Block &block : m_blocks) {
        block.rect.translate(block.step);
        // Tested after the move, so a block can overshoot by less than a step; the reversed step
        // then takes it back inside.
        if (block.rect.left() <= 0 || block.rect.right() >= FieldSize - 1)
            block.step.rx() *= -1;
        if (block.rect.top() <= 0 || block.rect.bottom() >= FieldSize - 1)
            block.step.ry() *= -1;
        painter.fillRect(block.rect, Qt::blue);
    }
    painter.fillRect(m_square, Qt::red);
    update(m_picture.rect());
    m_clock->setText(QLocale().toString(seconds, 'f', 2) + QStringLiteral(" Sekunden"));
}

void PeerWindow::paintEvent(QPaintEvent *event)
{
    QPainter(this).drawImage(event->rect().topLeft(), m_picture, event->rect() & m_picture.rect());
}

void PeerWindow::mousePressEvent(QMouseEvent *event)
{
    // Pressed at (20, 20) with the square at (0, 0), this is (-20, -20); moving to (50, 50) puts
    // the corner at (30, 30).
    m_grab = m_square.topLeft() - event->position().toPoint();
}

void PeerWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        m_square.moveTopLeft(event->position().toPoint() + m_grab);
}
