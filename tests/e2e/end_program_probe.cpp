// Ends as the game ends once its event loop has returned, through start-up's endProgram, and then
// says whether that came back: for the scenario that checks how the game's process ends.
#include "start_up.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int exitCode = endProgram(3);
    std::puts("endProgram returned");
    return exitCode;
}
