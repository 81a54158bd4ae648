// The start-up and memory reference: a bare window of the game's size with one label and nothing
// else, so the table shows what the game adds to what any such window costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(300, 319);
    window.setWindowTitle(QStringLiteral("Reference"));
    QLabel label(QStringLiteral("0,00 Sekunden"), &window);
    label.setGeometry(0, 300, 300, 19);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    window.show();
    return application.exec();
}
