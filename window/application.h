// The application object and its error box.
//
// The game's code is entered only from TForm1's handlers, and each handler catches what the game's
// code throws before control returns to Qt: Qt's signal and event code is not built to be unwound,
// so no exception may pass through it. The handler hands the failure to handleException, which
// shows it in the standard error box with the application title as caption; the event loop then
// goes on.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QString>

#include <exception>
#include <functional>

class Application : public QApplication
{
    Q_OBJECT

public:
    // Shows a failure's message; returns once the box is dismissed. Tests put a recorder in its place.
    using ErrorPresenter = std::function<void(const QString &message)>;

    Application(int &argc, char **argv);

    void setErrorPresenter(ErrorPresenter presenter);

    // Shows the failure by the error presenter of the running Application (by the standard box
    // where the application object is a plain QApplication). Throws nothing: should the box itself
    // fail, there is nothing left to show that with, and the failure is dropped.
    static void handleException(std::exception_ptr failure) noexcept;

    // The standard error box: critical icon, one OK button, the application title as caption.
    static void showErrorBox(const QString &message);

private:
    ErrorPresenter m_errorPresenter = &Application::showErrorBox;
};

// The program's title, on the window, its task-bar button and the error boxes.
inline constexpr char ApplicationTitle[] = "Quaderflucht";

// The application icon from the resources :/icons/quaderflucht-{16,32,48}.png; the sizes that are
// missing are left out, so the icon is null when none is there.
QIcon applicationIcon();
