// The application object. It catches what a handler lets escape, shows it in
// the standard error box with the application title as caption, and lets the event loop go on.
//
// The components that call the handlers (img, mover) catch right where they call and hand the
// failure to handleException: so an
// exception never unwinds through Qt's own event code, which is not built to be unwound. notify()
// catches whatever else escapes an event.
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

    bool notify(QObject *receiver, QEvent *event) override;

    void setErrorPresenter(ErrorPresenter presenter);

    // Shows the failure by the error presenter of the running Application (by the standard box
    // where the application object is a plain QApplication).
    static void handleException(std::exception_ptr failure);

    // Runs a handler; what it lets escape goes to handleException.
    template<typename Handler> static void runHandler(Handler &&handler)
    {
        try {
            handler();
        } catch (...) {
            handleException(std::current_exception());
        }
    }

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
