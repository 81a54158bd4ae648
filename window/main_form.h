// The one window `Form1` of class `TForm1`, and the game's state, which the window keeps.
//
// The window is made from its stored layout (main_form.ui): the image img and the status bar
// StatusBar1 with its one panel, a label, their settings, and the bindings of img's events to the handlers
// below; the timer mover is a QTimer of the window. Once it is built, FormCreate runs. The handlers
// translate an event into a call of the game logic and return; the game's rules live in logic/.
// Each handler is where Qt hands control to the game, so each one catches what the game's code
// throws and shows it in the standard error box.
#pragma once

#include "game_state.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

class PlayfieldImage;
class QLabel;
class QStatusBar;
class QTimer;
class QtServices;

namespace Ui
{
class TForm1;
}

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Runs first inside every handler, within its catch, with the handler's name. Tests put a
    // failure or a recorder there; the game sets none.
    using HandlerProbe = std::function<void(std::string_view handler)>;

    // Makes the window, hidden, with the first round laid out. Form1 refers to it from the start.
    explicit TForm1(QWidget *parent = nullptr);
    // The same, with a probe in every handler from FormCreate on.
    explicit TForm1(HandlerProbe probe, QWidget *parent = nullptr);
    ~TForm1() override;

    // The services that the game logic uses, implemented on this window's components.
    QtServices &services() { return *m_services; }
    GameState &gameState() { return m_gameState; }

    void setHandlerProbe(HandlerProbe probe) { m_handlerProbe = std::move(probe); }

    // The components.
    PlayfieldImage *img = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *clockPanel = nullptr; // the status bar's one panel
    QTimer *const mover;

public Q_SLOTS:
    void FormCreate();
    void moverTimer();
    void imgMouseDown(Qt::MouseButton button, int x, int y);
    void imgMouseUp(Qt::MouseButton button, int x, int y);
    void imgMouseMove(int x, int y);
    void newgame();

protected:
    void changeEvent(QEvent *event) override;

private:
    template<typename Call> void enterGame(std::string_view handler, Call &&call) noexcept;

    std::unique_ptr<Ui::TForm1> m_ui;
    HandlerProbe m_handlerProbe;
    GameState m_gameState;
    std::unique_ptr<QtServices> m_services;
};

// The one window, set as its construction begins.
extern TForm1 *Form1;
