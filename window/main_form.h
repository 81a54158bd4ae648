// The one window `Form1` of class `TForm1`, and the game state beside it.
//
// The window is made from its stored layout (main_form.ui): the components img, StatusBar1 and
// mover with their settings, and the bindings of their events to the handlers below. Once it is
// built, FormCreate runs. The handlers translate an event into a call of the game logic and
// return; the game's rules live in logic/. Each handler is where Qt hands control to the game, so
// each one catches what the game's code throws and hands it to the application's error box.
#pragma once

#include "game_state.h"
#include "ui_main_form.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

class QtServices;

class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    // Runs first inside every handler, within its catch, with the handler's name. Tests put a
    // failure or a recorder there; the game sets none.
    using HandlerProbe = std::function<void(std::string_view handler)>;

    // Makes the window, hidden, with the first round laid out. Form1 refers to it from the start.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The services that the game logic uses, implemented on this window's components.
    QtServices &services() { return *m_services; }

    // For every window, FormCreate included, so it is set before a window is made.
    static void setHandlerProbe(HandlerProbe probe);

public Q_SLOTS:
    void FormCreate();
    void moverTimer();
    void imgMouseDown(Qt::MouseButton button, int x, int y);
    void imgMouseUp(Qt::MouseButton button, int x, int y);
    void imgMouseMove(int x, int y);
    void newgame();

private:
    template<typename Call> void enterGame(std::string_view handler, Call &&call) noexcept;

    std::unique_ptr<QtServices> m_services;
};

// The one window, set as its construction begins.
extern TForm1 *Form1;

// The game's state: one for the whole run, beside the window, not in it.
extern GameState gameState;
