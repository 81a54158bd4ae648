#include "main_form.h"

#include "game_handlers.h"
#include "qt_services.h"
#include "ui_main_form.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <exception>

TForm1 *Form1 = nullptr;

namespace
{
// The panel's font: 11-pixel Tahoma, and where the system lacks it, a face of the same kind.
QFont panelFont(QFont font)
{
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
        QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// The standard error box: critical icon, one OK button, the application title as caption. Throws
// nothing: should the box itself fail, there is nothing left to show that with, and the failure is
// dropped rather than carried into Qt's event code.
void showFailure(std::exception_ptr failure) noexcept
{
    try {
        QString message;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &caught) {
            message = QString::fromUtf8(caught.what()); // the game's texts are UTF-8 on every platform
        } catch (...) {
            message = QStringLiteral("Unbekannter Fehler.");
        }
        // The title set at start-up; Qt falls back to the application name.
        QMessageBox::critical(nullptr, QGuiApplication::applicationDisplayName(), message);
    } catch (...) {
    }
}
} // namespace

TForm1::TForm1(GameHandlers &game, BoxPresenter &box, QWidget *parent)
    : QWidget(parent)
    , mover(new QTimer(this))
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_game(game)
{
    Form1 = this; // code that runs during construction reaches the window through Form1
    // A layout cannot give a font in pixels. The panel's text is the window's only text, so the
    // window takes the panel's font before its components exist: they are measured in it from the
    // start, and start-up looks up one font, not the system's first and then this one.
    setFont(panelFont(font()));
    m_ui->setupUi(this);
    img = m_ui->img;
    StatusBar1 = m_ui->StatusBar1;
    QLabel *const clockPanel = m_ui->clockPanel;
    // A layout would hold the sizes as figures of its own: the game's are set here, the field at
    // the top-left, the status bar under it, the window fixed around both.
    setFixedSize(FieldSize, GameHeight);
    img->setGeometry(0, 0, FieldSize, FieldSize);
    StatusBar1->setGeometry(0, FieldSize, FieldSize, StatusBarHeight);
    // Nor can a layout say which widget of a status bar is its panel, or give its text the colour
    // of the system's panels.
    StatusBar1->addWidget(clockPanel, 1);
    clockPanel->setForegroundRole(QPalette::ButtonText);
    // The panel keeps the size that the bar gives it: a label of a free size asks its parent to lay
    // itself out anew at every new text, every tick (what that costs: docs/performance.md).
    StatusBar1->layout()->activate();
    clockPanel->setFixedSize(clockPanel->size());

    mover->setObjectName(QStringLiteral("mover"));
    mover->setTimerType(Qt::PreciseTimer);
    mover->setInterval(TickInterval);
    connect(mover, &QTimer::timeout, this, &TForm1::moverTimer);

    // Settings that a Designer form cannot hold: a fixed frame with the caption, its window menu
    // and the close button only. Windows keeps a frame resizable whatever the size limits unless
    // the window asks for a fixed-size one (the hint means nothing elsewhere).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    m_services = std::make_unique<QtServices>(*img, *clockPanel, *mover, box);
    // The last step of making the window, once it and its components exist.
    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

// Qt calls the handlers from its signal and event code (img's pointer signals, mover's timeout, the
// window's change events), and Qt is not built to be unwound: a failure of the game's code must
// stop in the handler's own frame. It goes to the standard error box, and the event loop goes on.
// What the failing call had already changed stays changed.
template<typename Call> void TForm1::enterGame(Call &&call) noexcept
{
    try {
        call();
    } catch (...) {
        showFailure(std::current_exception());
    }
}

void TForm1::FormCreate()
{
    enterGame([this] {
        // The window takes the application's icon. Qt already shows the application's icon on a
        // window that has none of its own, so this states the choice rather than changing the look.
        Form1->setWindowIcon(QApplication::windowIcon());
        // Double buffering: each repaint is composed in the window's backing store and reaches the
        // screen in one step. Qt paints every widget that way unless it is told to paint on the
        // screen directly, so this too keeps what Qt does anyway.
        Form1->setAttribute(Qt::WA_PaintOnScreen, false);
        m_game.setupGame(*m_services);
    });
}

void TForm1::moverTimer()
{
    enterGame([this] { m_game.moverTimer(*m_services); });
}

void TForm1::imgMouseDown(Qt::MouseButton, int x, int y)
{
    enterGame([this, x, y] { m_game.imgMouseDown(*m_services, x, y); });
}

void TForm1::imgMouseUp(Qt::MouseButton, int, int)
{
    enterGame([this] { m_game.imgMouseUp(); });
}

void TForm1::imgMouseMove(int x, int y)
{
    enterGame([this, x, y] { m_game.imgMouseMove(*m_services, x, y); });
}

void TForm1::newgame()
{
    enterGame([this] { m_game.newgame(*m_services); });
}

void TForm1::changeEvent(QEvent *event)
{
    // Qt sends this where the platform announces new regional settings (on Windows; on Linux
    // nothing announces them).
    if (event->type() == QEvent::LocaleChange)
        enterGame([this] { m_services->readRegionalSettings(); });
    QWidget::changeEvent(event);
}
