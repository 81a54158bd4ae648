// The peer as a program of its own, for start-up, CPU and the pointer beside the game.
//
//   peer_window [--still]
#include "peer_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    PeerWindow window(application.arguments().contains(QStringLiteral("--still")));
    window.setWindowTitle(QStringLiteral("Reference"));
    window.move(PeerAt);
    window.show();
    window.start();
    return application.exec();
}
