/*
 * Animates four blocks and a draggable square in an off-screen picture and copies it to the
 * window. Each timeout calls tick, which moves and draws everything into m_picture and asks for a
 * repaint; paintEvent only copies. The mouse handlers change just m_square and m_grab, so a drag
 * shows at the next tick.
 */
#include "peer_window.h"

#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>

PeerWindow::PeerWindow(bool still)
    : m_picture(FieldSize, FieldSize, QImage::Format_RGB32)
    , m_square(0, 0, SquareSize, SquareSize)
{
    constexpr int far = FieldSize - PeerBlockSize - 10;
    const QPoint corners[] = {{10, 10}, {far, 10}, {10, far}, {far, far}};
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const QPoint from = still ? StillBlocks[i] : corners[i];
        // Odd blocks start on the right and go left, the first two start at the top and go down:
        // block 1 steps by (-PeerStep, PeerStep).
        const QPoint step
            = still ? QPoint() : QPoint(i % 2 ? -PeerStep : PeerStep, i < 2 ? PeerStep : -PeerStep);
        m_blocks[i] = {QRect(from, QSize(PeerBlockSize, PeerBlockSize)), step};
    }
    m_picture.fill(Qt::black);
    setFixedSize(FieldSize, FieldSize + 19);
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statusBar->setAutoFillBackground(true); // so the window paints only the field
    statusBar->setGeometry(0, FieldSize, FieldSize, 19);
    m_clock = new QLabel(QLocale().toString(0.0, 'f', 2) + QStringLiteral(" Sekunden"));
    statusBar->addPermanentWidget(m_clock);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickInterval);
    // The time shown comes from the elapsed clock, not from counted ticks, so late timeouts do not
    // slow it.
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(m_elapsed.elapsed() / 1000.0); });
}

void PeerWindow::start()
{
    m_elapsed.start();
    m_timer.start();
}

void PeerWindow::tick(double seconds)
{
    QPainter painter(&m_picture);
    painter.fillRect(m_picture.rect(), Qt::black);
    for (Block &block : m_blocks) {
        block.rect.translate(block.step);
        // right() is the last column covered, so in a field of 300 a block touches the wall at
        // 299.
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
    // The intersection leaves out the status bar's strip: of an exposed 300 x 29 at y 290, only 10
    // rows are copied.
    QPainter(this).drawImage(event->rect().topLeft(), m_picture, event->rect() & m_picture.rect());
}

void PeerWindow::mousePressEvent(QMouseEvent *event)
{
    m_grab = m_square.topLeft() - event->position().toPoint();
}

void PeerWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        m_square.moveTopLeft(event->position().toPoint() + m_grab);
}
