// The one window `Form1` of class `TForm1`, which runs the game it is given.
//
// The window is made from its stored layout (main_form.ui): the image img and the status bar
// StatusBar1 with its one panel, a label, their settings, and the bindings of img's events to the handlers
// below; the timer mover is a QTimer of the window. Once it is built, FormCreate runs. The handlers
// translate an event into a call of the game's handlers and return; the game's rules live in logic/.
// Each handler is where Qt hands control to the game, so each one catches what the game's code
// throws and shows it in the standard error box.
#pragma once

#include <QWidget>

#include <memory>

class BoxPresenter;
class GameHandlers;
class PlayfieldImage;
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
    // Makes the window, hidden, with the first round of the game laid out; its message box is the
    // presenter's. Form1 refers to it from the start. The game and the box outlive the window.
    TForm1(GameHandlers &game, BoxPresenter &box, QWidget *parent = nullptr);
    ~TForm1() override;

    // The components.
    PlayfieldImage *img = nullptr;
    QStatusBar *StatusBar1 = nullptr;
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
    template<typename Call> void enterGame(Call &&call) noexcept;

    std::unique_ptr<Ui::TForm1> m_ui;
    GameHandlers &m_game;
    std::unique_ptr<QtServices> m_services;
};

// The one window, set as its construction begins.
extern TForm1 *Form1;
