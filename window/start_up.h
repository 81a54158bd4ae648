// Steps of the start-up that main.cpp runs and the tests check.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Top-left corner that centres a window of the given outer size (frame included) on a screen of
// the given size: the halves truncate, and a negative coordinate becomes 0.
QPoint centredPosition(QSize outerSize, QSize screenSize);

// Places the window centred on the primary screen by its outer size; under Wayland, where the
// compositor places windows, it leaves the window alone.
void centreOnScreen(QWidget &window);

// Under Wayland, repaints the window whenever the keyboard comes to it or leaves it (see
// start_up.cpp); elsewhere it does nothing.
void repaintOnActivation(QWidget &window);

// Where main() ends once the event loop has returned: returns the exit code for main() to return,
// except on Wayland, where it ends the process at once with that code (see start_up.cpp).
int endProgram(int exitCode);
