// The steps of start-up, which main() runs in this order and the tests check in-process.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QSize>

#include <memory>

class BoxPresenter;
class GameHandlers;
class QWidget;
class TForm1;

// The program's title, on the window, its task-bar button and the error boxes.
inline constexpr char ApplicationTitle[] = "Quaderflucht";

// The application icon from the resources :/icons/quaderflucht-{16,32,48}.png; the sizes that are
// missing are left out, so the icon is null when none is there.
QIcon applicationIcon();

// Gives the application its name (the title of the window's task-bar button and of the error
// boxes), its version, its icon, and the desktop entry that the window belongs to.
void describeApplication();

// Makes the one window that runs the game, with the first round laid out, centred and shown.
std::unique_ptr<TForm1> openMainWindow(GameHandlers &game, BoxPresenter &box);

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
