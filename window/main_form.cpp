#include "main_form.h"

#include "game.h"
#include "qt_services.h"

#include <QApplication>

TForm1 *Form1 = nullptr;
GameState gameState;

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    Form1 = this; // code that runs during construction reaches the window through Form1
    setupUi(this);
    // Settings that a Designer form cannot hold: a fixed frame with the window menu and the close
    // button only. The size limits in the layout keep it from resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint);
    m_services = std::make_unique<QtServices>(*img, *StatusBar1, *mover);
    // The layout's OnCreate binding: the handler runs once the window and its components exist.
    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate()
{
    Form1->setWindowIcon(QApplication::windowIcon());
    // Double buffering: Qt composes every repaint in the window's backing store and copies it to
    // the screen in one step; the image paints its whole area, so no background shows first.
    Form1->setAttribute(Qt::WA_PaintOnScreen, false);
    Form1->img->setAttribute(Qt::WA_OpaquePaintEvent);
    setupGame(gameState, *m_services);
}

void TForm1::moverTimer()
{
    ::moverTimer(gameState, *m_services);
}

void TForm1::imgMouseDown(Qt::MouseButton, int x, int y)
{
    ::imgMouseDown(gameState, *m_services, x, y);
}

void TForm1::imgMouseUp(Qt::MouseButton, int, int)
{
    ::imgMouseUp(gameState);
}

void TForm1::imgMouseMove(int x, int y)
{
    ::imgMouseMove(gameState, *m_services, x, y);
}

void TForm1::newgame()
{
    ::newgame(gameState, *m_services);
}
