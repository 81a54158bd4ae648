// A failure inside any of the game's handlers: the handler catches it before control goes back to
// Qt, the application shows it in the standard error box (critical icon, the application title as
// caption), and the game goes on, through whole rounds to their box "Ende" and the next layout. The
// failure is thrown inside the handler, by the watched game's probe, or by the box inside the tick,
// between the timer's stop and the new round. The sanitizer build runs this too: nothing may
// unwind through Qt's code on the way.
#include "modal_box_closer.h"

#include "box_presenter.h"
#include "main_form.h"
#include "playfield_image.h"
#include "watched_game.h"

#include <QLabel>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace
{

enum class Entry { formCreate, press, move, release, tick, boxInsideTick };

struct FailureRow {
    const char *name;
    Entry where;
    bool standardException; // a std::exception with a message, or a thrown int
    friend void PrintTo(const FailureRow &row, std::ostream *out) { *out << row.name; }
};

// The message of the std::exception thrown, in UTF-8 as the game's texts are.
const QString failure = QStringLiteral("Nicht genügend Systemressourcen");

std::string_view handlerOf(Entry where)
{
    switch (where) {
    case Entry::formCreate:
        return "setupGame";
    case Entry::press:
        return "imgMouseDown";
    case Entry::move:
        return "imgMouseMove";
    case Entry::release:
        return "imgMouseUp";
    case Entry::tick:
        return "moverTimer";
    case Entry::boxInsideTick:
        break;
    }
    return {};
}

class FailurePath : public testing::TestWithParam<FailureRow>, public BoxPresenter
{
protected:
    void SetUp() override
    {
        // In place from the window's construction on, so that FormCreate can fail too.
        game.probe = [this, failing = handlerOf(GetParam().where)](std::string_view entered) {
            if (entered == failing)
                throwOnce();
        };
        form = std::make_unique<TForm1>(game, *this);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        form->mover->stop();
        form.reset();
    }

    // The real box; inside the tick it fails first, once.
    void present(const QString &text, const QString &caption) override
    {
        if (GetParam().where == Entry::boxInsideTick)
            throwOnce();
        ModalBox().present(text, caption);
    }

    void throwOnce()
    {
        if (thrown)
            return;
        thrown = true;
        if (GetParam().standardException)
            throw std::runtime_error(failure.toStdString());
        throw 42;
    }

    // The real input that reaches the handler.
    void reach(Entry where)
    {
        const QPoint field(150, 150);
        placeBlocksAway();
        switch (where) {
        case Entry::formCreate:
            return; // failed while the window was made
        case Entry::move:
            QTest::mouseMove(form->img, field);
            return;
        case Entry::boxInsideTick:
            game.state.blocks[0].Pos = {SquareSize, SquareSize}; // touches the square at once
            break;
        case Entry::press:
        case Entry::release:
        case Entry::tick:
            break;
        }
        QTest::mouseClick(form->img, Qt::RightButton, {}, field);
        ASSERT_TRUE(QTest::qWaitFor([this] { return thrown; }, 5000));
    }

    // After the box failed inside the tick, the next round is laid out all the same: the blocks are
    // not left where they touched, and the next press starts a round that does not end at once.
    void expectNextRoundLaidOutWithoutMovingTheBlocks()
    {
        EXPECT_FALSE(form->mover->isActive());
        EXPECT_EQ(game.state.player, (Point {0, 0}));
        EXPECT_EQ(clockText(), QStringLiteral("0,00 Sekunden"));
        bool placedTouching = false; // (40, 40) is the one placement that touches the square at once
        for (const TBlock &block : game.state.blocks) {
            EXPECT_EQ(block.Dir, dirNone);
            EXPECT_GE(block.Pos.X, PlacementOrigin);
            EXPECT_GE(block.Pos.Y, PlacementOrigin);
            placedTouching = placedTouching || block.Pos == Point {SquareSize, SquareSize};
        }
        const int ended = boxes.count(QStringLiteral("Ende"));
        QSignalSpy ticks(form->mover, &QTimer::timeout);
        QTest::mouseClick(form->img, Qt::RightButton, {}, QPoint(150, 150));
        ASSERT_TRUE(ticks.wait(3000));
        form->mover->stop(); // one tick: blocks at rest only turn, none moves
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.count(QStringLiteral("Ende")), ended + (placedTouching ? 1 : 0));
    }

    QString clockText() const { return form->StatusBar1->findChild<QLabel *>()->text(); }

    void placeBlocksAway()
    {
        for (TBlock &block : game.state.blocks)
            block.Pos = {200, 200};
    }

    // A whole round with the left button: grab, drag, ticks, a touch, the box, the next layout.
    void playRoundToItsEnd()
    {
        GameState &state = game.state;
        const int ended = boxes.count(QStringLiteral("Ende"));
        placeBlocksAway();
        QTest::mouseMove(form->img, QPoint(10, 10));
        QTest::mousePress(form->img, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(form->img, QPoint(60, 70));
        EXPECT_EQ(state.player, (Point {50, 60}));
        EXPECT_TRUE(form->mover->isActive());
        // The clock runs: a tick shows a time other than the new round's text.
        state.startTick -= 2000;
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return clockText().startsWith(QLatin1Char('2')); }, 3000))
            << clockText().toStdString();
        // Over the square, so that its next step, whichever way, ends on it.
        state.blocks[0].Pos = {state.player.X + SquareSize / 2, state.player.Y + SquareSize / 2};
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count(QStringLiteral("Ende")) == ended + 1; }, 3000));
        EXPECT_FALSE(form->mover->isActive());
        EXPECT_FALSE(state.dragging); // the box ended the left hold
        EXPECT_EQ(state.player, (Point {0, 0}));
        EXPECT_EQ(clockText(), QStringLiteral("0,00 Sekunden"));
        QTest::mouseRelease(form->img, Qt::LeftButton, {}, QPoint(60, 70));
    }

    ModalBoxCloser boxes;
    WatchedGame game;
    std::unique_ptr<TForm1> form;
    bool thrown = false;
};

TEST_P(FailurePath, errorBoxShowsTheFailureAndTheGameGoesOn)
{
    const FailureRow &row = GetParam();
    reach(row.where);
    ASSERT_TRUE(thrown);
    ASSERT_TRUE(QTest::qWaitFor([this] { return boxes.count(QStringLiteral("Quaderflucht")) == 1; }, 3000));
    const auto error = std::find_if(boxes.seen().begin(), boxes.seen().end(),
        [](const SeenBox &box) { return box.caption == QStringLiteral("Quaderflucht"); });
    EXPECT_EQ(error->text, row.standardException ? failure : QStringLiteral("Unbekannter Fehler."));
    EXPECT_EQ(error->icon, QMessageBox::Critical);
    EXPECT_EQ(Form1, form.get());
    if (row.where == Entry::formCreate)
        return; // the window is made, but its game was never set up
    if (row.where == Entry::boxInsideTick)
        expectNextRoundLaidOutWithoutMovingTheBlocks();

    const int ended = boxes.count(QStringLiteral("Ende"));
    playRoundToItsEnd();
    playRoundToItsEnd();
    EXPECT_EQ(boxes.count(QStringLiteral("Quaderflucht")), 1);
    EXPECT_EQ(boxes.count(QStringLiteral("Ende")), ended + 2);
}

INSTANTIATE_TEST_SUITE_P(EveryHandler, FailurePath,
    testing::Values(FailureRow {"formCreate", Entry::formCreate, true},
        FailureRow {"press", Entry::press, true}, FailureRow {"move", Entry::move, true},
        FailureRow {"release", Entry::release, true}, FailureRow {"tick", Entry::tick, true},
        FailureRow {"boxInsideTick", Entry::boxInsideTick, true},
        FailureRow {"unknownFailureInAPress", Entry::press, false},
        FailureRow {"unknownFailureInATick", Entry::tick, false}),
    [](const testing::TestParamInfo<FailureRow> &info) { return info.param.name; });

} // namespace
