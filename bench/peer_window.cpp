#include "peer_window.h"

#include "constants.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{
constexpr int StatusBarHeight = 19; // the game's window is 300 x 319
// The blocks of a round in full swing: the middle size and step of the game's blocks.
constexpr int BlockSize = BlockSizeMin + BlockSizeChoices / 2;
constexpr int Step = BlockStepMin + BlockStepChoices / 2;
} // namespace

PeerWindow::PictureView::PictureView(const QImage &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setFixedSize(picture.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PeerWindow::PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

PeerWindow::PeerWindow()
    : m_picture(FieldSize, FieldSize, QImage::Format_RGB32)
{
    constexpr int far = FieldSize - BlockSize - 10;
    m_blocks = {{
        {QRect(10, 10, BlockSize, BlockSize), Step, Step},
        {QRect(far, 10, BlockSize, BlockSize), -Step, Step},
        {QRect(10, far, BlockSize, BlockSize), Step, -Step},
        {QRect(far, far, BlockSize, BlockSize), -Step, -Step},
    }};
    m_square = QRect((FieldSize - SquareSize) / 2, (FieldSize - SquareSize) / 2, SquareSize, SquareSize);
    m_picture.fill(Qt::black);

    m_view = new PictureView(m_picture, this);
    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statusBar->setFixedHeight(StatusBarHeight);
    m_clock = new QLabel(QLocale().toString(0.0, 'f', 2) + QStringLiteral(" Sekunden"));
    statusBar->addPermanentWidget(m_clock);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(statusBar);
    setFixedSize(FieldSize, FieldSize + StatusBarHeight);

    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(m_elapsed.elapsed() / 1000.0); });
}

void PeerWindow::start()
{
    m_elapsed.start();
    m_timer.start();
}

void PeerWindow::tick(double seconds)
{
    for (Block &block : m_blocks) {
        block.rect.translate(block.dx, block.dy);
        if (block.rect.left() <= 0 || block.rect.right() >= FieldSize - 1)
            block.dx = -block.dx;
        if (block.rect.top() <= 0 || block.rect.bottom() >= FieldSize - 1)
            block.dy = -block.dy;
    }
    QPainter painter(&m_picture);
    painter.fillRect(m_picture.rect(), Qt::black);
    for (const Block &block : m_blocks)
        painter.fillRect(block.rect, Qt::blue);
    painter.fillRect(m_square, Qt::red);
    painter.end();
    m_view->update();
    m_clock->setText(QLocale().toString(seconds, 'f', 2) + QStringLiteral(" Sekunden"));
}
