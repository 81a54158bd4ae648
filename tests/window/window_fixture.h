// A fresh game window for every test, running the game's rules watched over a state of its own; the
// message box is a recorder that notes what had reached the handlers when the box was asked for.
#pragma once

#include "box_presenter.h"
#include "main_form.h"
#include "playfield_image.h"
#include "watched_game.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// Counts the paint events of the widgets it is installed on.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What the screen shows of a widget: its part of its window's picture on the screen.
inline QImage shownOnScreen(const QWidget &widget)
{
    const QWidget *window = widget.window();
    const QRect area(widget.mapTo(window, QPoint(0, 0)), widget.size());
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// How many pixels of two pictures differ; -1 when their sizes do.
inline int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

struct BoxRequest {
    QString text;
    QString caption;
    qsizetype releasesBeforeBox; // releases that had reached the handlers by then
};

// The status bar's one panel.
inline QLabel *clockPanelOf(const TForm1 &form)
{
    return form.StatusBar1->findChild<QLabel *>();
}

class WindowTest : public ::testing::Test, public BoxPresenter
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>(game, *this);
        releases = std::make_unique<QSignalSpy>(form->img, &PlayfieldImage::mouseUp);
        presses = std::make_unique<QSignalSpy>(form->img, &PlayfieldImage::mouseDown);
        moves = std::make_unique<QSignalSpy>(form->img, &PlayfieldImage::mouseMove);
    }

    void present(const QString &text, const QString &caption) override
    {
        boxes.push_back({text, caption, releases->count()});
    }

    void TearDown() override
    {
        // Qt keeps the buttons that it saw pressed across windows: let go of them, for the next test.
        if (form->windowHandle()) {
            for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (QGuiApplication::mouseButtons() & button)
                    QTest::mouseRelease(form->windowHandle(), button, {}, QPoint(-100, -100));
        }
        releases.reset();
        presses.reset();
        moves.reset();
        form.reset();
    }

    // Shows the window and waits until the platform has exposed it.
    void show()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QWindow *window() const { return form->windowHandle(); }
    GameState &gameState() { return game.state; }
    Services &services() const { return *game.services; }
    QLabel *clockPanel() const { return clockPanelOf(*form); }
    QString clockText() const { return clockPanel()->text(); }

    // The picture that img shows, as it paints it.
    QImage field() const { return form->img->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Whether img still holds a left capture: a move far outside it, sent to it as Qt sends a
    // captured move with the buttons that Qt holds down, reaches the handlers, or (the left button
    // being up) ends the capture with a release.
    bool holdsTheCapture()
    {
        const qsizetype before = moves->count() + releases->count();
        const QPointF outside(-50, 400);
        QMouseEvent move(QEvent::MouseMove, outside, form->img->mapToGlobal(outside), Qt::NoButton,
            QGuiApplication::mouseButtons(), Qt::NoModifier);
        QCoreApplication::sendEvent(form->img, &move);
        return moves->count() + releases->count() > before;
    }

    // Puts every block far from the square at (0, 0), so no tick ends the round by chance.
    void placeBlocksAway()
    {
        for (TBlock &block : gameState().blocks)
            block.Pos = {200, 200};
    }

    // Puts block 0 where it touches the square at (0, 0) on the next tick, the others far away.
    void placeTouchingBlock()
    {
        placeBlocksAway();
        gameState().blocks[0].Pos = {SquareSize, SquareSize};
    }

    WatchedGame game;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QSignalSpy> presses;
    std::unique_ptr<QSignalSpy> moves;
    std::unique_ptr<QSignalSpy> releases;
    std::vector<BoxRequest> boxes;
};
