// The peer as a program of its own, for start-up, memory and CPU beside the game.
#include "peer_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PeerWindow window;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.show();
    window.start();
    return application.exec();
}
