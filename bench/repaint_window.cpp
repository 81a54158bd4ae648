// The CPU floor, the picture-only window: a bare window showing a picture of the playfield's size,
// repainted every tick period by a timer of the game's kind, and nothing else (no fills, no clock).
#include "constants.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace
{

class PictureView : public QWidget
{
public:
    PictureView()
    {
        setFixedSize(FieldSize, FieldSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_picture.fill(Qt::black);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture {FieldSize, FieldSize, QImage::Format_RGB32};
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PictureView view;
    view.setWindowTitle(QStringLiteral("Reference"));
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(TickInterval);
    QObject::connect(&timer, &QTimer::timeout, &view, [&view] { view.update(); });
    view.show();
    timer.start();
    return application.exec();
}
