// The unit `main`: the one window `Form1` of class `TForm1`, and the game state beside it.
//
// The window is made from its stored layout (main_form.ui): the components img, StatusBar1 and
// mover with their settings, and the bindings of their events to the handlers below. Once it is
// built, FormCreate runs. The handlers translate an event into a call of the game logic and
// return; the game's rules live in logic/.
#pragma once

#include "game_state.h"
#include "ui_main_form.h"

#include <QWidget>

#include <memory>

class QtServices;

class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    // Makes the window, hidden, with the first round laid out. Form1 refers to it from the start.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The services that the game logic uses, implemented on this window's components.
    QtServices &services() { return *m_services; }

public Q_SLOTS:
    void FormCreate();
    void moverTimer();
    void imgMouseDown(Qt::MouseButton button, int x, int y);
    void imgMouseUp(Qt::MouseButton button, int x, int y);
    void imgMouseMove(int x, int y);
    void newgame();

private:
    std::unique_ptr<QtServices> m_services;
};

// The one window, set as its construction begins.
extern TForm1 *Form1;

// The game's state: one for the whole run, beside the window, not in it.
extern GameState gameState;
