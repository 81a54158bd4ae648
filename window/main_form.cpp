#include "main_form.h"

#include "application.h"
#include "game.h"
#include "qt_services.h"

#include <QApplication>

TForm1 *Form1 = nullptr;
GameState gameState;

namespace
{
TForm1::HandlerProbe handlerProbe;
} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    Form1 = this; // code that runs during construction reaches the window through Form1
    setupUi(this);
    // Settings that a Designer form cannot hold: a fixed frame with the window menu and the close
    // button only. The size limits in the layout keep it from resizing on X11 and Wayland; Windows
    // keeps a frame resizable whatever the limits unless the window asks for a fixed-size frame
    // (the hint means nothing elsewhere).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    m_services = std::make_unique<QtServices>(*img, *StatusBar1, *mover);
    // The last step of making the window, once it and its components exist.
    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::setHandlerProbe(HandlerProbe probe)
{
    handlerProbe = std::move(probe);
}

// Qt calls the handlers from its signal code (img's pointer signals, mover's timeout), and Qt is not
// built to be unwound: a failure of the game's code must stop in the handler's own frame. It goes
// to the application's error box, and the event loop goes on. What the failing call had already
// changed stays changed.
template<typename Call> void TForm1::enterGame(std::string_view handler, Call &&call) noexcept
{
    try {
        if (handlerProbe)
            handlerProbe(handler);
        call();
    } catch (...) {
        Application::handleException(std::current_exception());
    }
}

void TForm1::FormCreate()
{
    enterGame("FormCreate", [this] {
        // The window takes the application's icon. Qt already shows the application's icon on a
        // window that has none of its own, so this states the choice rather than changing the look.
        Form1->setWindowIcon(QApplication::windowIcon());
        // Double buffering: each repaint is composed in the window's backing store and reaches the
        // screen in one step. Qt paints every widget that way unless it is told to paint on the
        // screen directly, so this too keeps what Qt does anyway.
        Form1->setAttribute(Qt::WA_PaintOnScreen, false);
        setupGame(gameState, *m_services);
    });
}

void TForm1::moverTimer()
{
    enterGame("moverTimer", [this] { ::moverTimer(gameState, *m_services); });
}

void TForm1::imgMouseDown(Qt::MouseButton, int x, int y)
{
    enterGame("imgMouseDown", [this, x, y] { ::imgMouseDown(gameState, *m_services, x, y); });
}

void TForm1::imgMouseUp(Qt::MouseButton, int, int)
{
    enterGame("imgMouseUp", [] { ::imgMouseUp(gameState); });
}

void TForm1::imgMouseMove(int x, int y)
{
    enterGame("imgMouseMove", [this, x, y] { ::imgMouseMove(gameState, *m_services, x, y); });
}

void TForm1::newgame()
{
    enterGame("newgame", [this] { ::newgame(gameState, *m_services); });
}
