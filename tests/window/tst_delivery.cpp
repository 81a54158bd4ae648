// Event delivery to img (capture, double clicks, boxes), driven through Qt's own routing: the
// events enter at the window as the platform would send them.
#include "window_fixture.h"

#include "playfield_image.h"
#include "qt_services.h"

#include <QMessageBox>
#include <QTimer>

namespace
{

constexpr int last = FieldSize - 1; // the field's last row and column
const QPoint overTheBar(FieldSize / 2, FieldSize + StatusBarHeight / 2);

// Reads the position from the last two arguments of a recorded signal, whatever comes before them,
// such as the button of a press or release. The index must be below the spy's count, so ASSERT the
// count first.
QPoint at(const QSignalSpy &spy, qsizetype index)
{
    const QList<QVariant> arguments = spy.at(index);
    const qsizetype n = arguments.size();
    return {arguments.at(n - 2).toInt(), arguments.at(n - 1).toInt()};
}

// Only for signals whose first argument is the button, as in mouseDown and mouseUp.
Qt::MouseButton buttonOf(const QSignalSpy &spy, qsizetype index)
{
    return spy.at(index).at(0).value<Qt::MouseButton>();
}

} // namespace

TEST_F(WindowTest, pressMoveAndReleaseOverTheImageReachTheHandlers)
{
    show();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(window(), button, {}, QPoint(last, 0));
        QTest::mouseMove(window(), QPoint(FieldSize / 2, last));
        QTest::mouseRelease(window(), button, {}, QPoint(0, last));
    }
    ASSERT_EQ(presses->count(), 3);
    ASSERT_EQ(releases->count(), 3);
    EXPECT_EQ(buttonOf(*presses, 1), Qt::RightButton);
    EXPECT_EQ(at(*presses, 2), QPoint(last, 0));
    EXPECT_EQ(at(*releases, 2), QPoint(0, last));
    EXPECT_EQ(buttonOf(*releases, 2), Qt::MiddleButton);
    EXPECT_GE(moves->count(), 3);
}

TEST_F(WindowTest, movesWithoutAButtonReachTheImageOverItOnly)
{
    show();
    QTest::mouseMove(window(), QPoint(20, 20));
    ASSERT_GE(moves->count(), 1);
    EXPECT_EQ(at(*moves, moves->count() - 1), QPoint(20, 20));
    const qsizetype before = moves->count();
    QTest::mouseMove(window(), overTheBar); // over the status bar
    EXPECT_EQ(moves->count(), before);
}

TEST_F(WindowTest, cursorIsTheMoveArrowOverTheSquareAndTheArrowElsewhere)
{
    show();
    // The square starts at (0, 0), so (20, 20) lies on it and (200, 20) does not.
    QTest::mouseMove(window(), QPoint(20, 20));
    ASSERT_TRUE(form->img->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(form->img->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(window(), QPoint(200, 20));
    EXPECT_FALSE(form->img->testAttribute(Qt::WA_SetCursor)); // crDefault: the window's arrow
    EXPECT_EQ(form->img->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowTest, statusBarPassesNothingToTheImage)
{
    show();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(window(), button, {}, overTheBar);
        QTest::mouseMove(window(), QPoint(FieldSize / 2, FieldSize / 3)); // even dragged up over the image
        QTest::mouseRelease(window(), button, {}, QPoint(FieldSize / 2, FieldSize / 3));
    }
    EXPECT_EQ(presses->count(), 0);
    EXPECT_EQ(releases->count(), 0);
    EXPECT_FALSE(form->mover->isActive());
}

TEST_F(WindowTest, leftPressCapturesMovesAndReleasesAnywhere)
{
    show();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(window(), QPoint(-50, 400));
    ASSERT_GE(moves->count(), 1);
    EXPECT_EQ(at(*moves, moves->count() - 1), QPoint(-50, 400));
    QTest::mouseMove(window(), overTheBar); // over the status bar: still the image's
    EXPECT_EQ(at(*moves, moves->count() - 1), overTheBar);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(320, -7));
    ASSERT_EQ(releases->count(), 1);
    EXPECT_EQ(at(*releases, 0), QPoint(320, -7));
    EXPECT_FALSE(gameState().dragging);
    EXPECT_FALSE(holdsTheCapture());
}

TEST_F(WindowTest, otherButtonsDuringALeftHoldReachTheImageAnywhere)
{
    show();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(400, 50));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(400, 60));
    ASSERT_EQ(presses->count(), 2);
    EXPECT_EQ(at(*presses, 1), QPoint(400, 50));
    ASSERT_EQ(releases->count(), 1);
    EXPECT_EQ(buttonOf(*releases, 0), Qt::RightButton);
    EXPECT_FALSE(gameState().dragging); // the right release ended the hold
    // The capture lasts until the left release, wherever it comes.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(400, 60));
    EXPECT_EQ(releases->count(), 2);
}

TEST_F(WindowTest, rightOrMiddlePressDoesNotCapture)
{
    show();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        gameState().dragging = false;
        moves->clear();
        releases->clear();
        QTest::mousePress(window(), button, {}, QPoint(10, 20));
        EXPECT_TRUE(gameState().dragging);
        moves->clear(); // Qt moves the pointer to the press first
        QTest::mouseMove(window(), QPoint(-50, FieldSize / 2));
        QTest::mouseMove(window(), overTheBar);
        EXPECT_EQ(moves->count(), 0);
        QTest::mouseRelease(window(), button, {}, QPoint(-50, FieldSize / 2));
        EXPECT_EQ(releases->count(), 0) << "a release elsewhere is never delivered";
        EXPECT_TRUE(gameState().dragging);
        // The hold goes on: the square follows the pointer over the field with no button held.
        QTest::mouseMove(window(), QPoint(110, 120));
        EXPECT_EQ(gameState().player, (Point {100, 100}));
        QTest::mousePress(window(), button, {}, QPoint(200, 200));
        QTest::mouseRelease(window(), button, {}, QPoint(200, 200));
        EXPECT_FALSE(gameState().dragging);
        gameState().player = {};
    }
}

TEST_F(WindowTest, leftPressOutsideTheImageDuringARightHoldIsNotDelivered)
{
    show();
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(FieldSize / 2, FieldSize / 2));
    QTest::mousePress(window(), Qt::LeftButton, {}, overTheBar);
    EXPECT_EQ(presses->count(), 1);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, overTheBar);
    QTest::mouseRelease(window(), Qt::RightButton, {}, overTheBar);
    EXPECT_EQ(releases->count(), 0);
}

TEST_F(WindowTest, doubleClickArrivesAsPressReleasePressRelease)
{
    show();
    std::vector<QString> order;
    QObject::connect(
        form->img, &PlayfieldImage::mouseDown, form.get(), [&] { order.push_back(QStringLiteral("press")); });
    QObject::connect(
        form->img, &PlayfieldImage::mouseUp, form.get(), [&] { order.push_back(QStringLiteral("release")); });
    QTest::mouseDClick(window(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(order,
        (std::vector<QString> {QStringLiteral("press"), QStringLiteral("release"), QStringLiteral("press"),
            QStringLiteral("release")}));
    EXPECT_FALSE(holdsTheCapture());
}

namespace
{
struct BoxDuringHoldRow {
    const char *name;
    Qt::MouseButton button;
    bool holdEndsAtTheBox; // with a left release at (-1, -1) before the box; else it goes on
    friend void PrintTo(const BoxDuringHoldRow &row, std::ostream *out) { *out << row.name; }
};

class BoxDuringHold : public WindowTest, public testing::WithParamInterface<BoxDuringHoldRow>
{
};
} // namespace

// The end of a round during a hold: the box ends a left hold with a release at (-1, -1) before it
// shows, and the held button drags nothing after it; a right or middle hold goes on into the new
// round. Either way a release outside the image afterwards reaches no handler.
TEST_P(BoxDuringHold, onlyALeftHoldEndsWithAReleaseAtMinusOneBeforeTheBox)
{
    const BoxDuringHoldRow &row = GetParam();
    show();
    placeTouchingBlock();
    QTest::mousePress(window(), row.button, {}, QPoint(10, 20));
    ASSERT_TRUE(gameState().dragging);
    form->moverTimer(); // block 0 touches the square: the round ends
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Ende"));
    const qsizetype endingReleases = row.holdEndsAtTheBox ? 1 : 0;
    EXPECT_EQ(boxes[0].releasesBeforeBox, endingReleases);
    if (row.holdEndsAtTheBox) {
        ASSERT_EQ(releases->count(), 1);
        EXPECT_EQ(at(*releases, 0), QPoint(-1, -1));
        EXPECT_EQ(buttonOf(*releases, 0), Qt::LeftButton);
    }
    EXPECT_EQ(gameState().dragging, !row.holdEndsAtTheBox);

    // The new round's square at (0, 0), grabbed at (10, 20), follows only a hold that goes on.
    QTest::mouseMove(window(), QPoint(110, 120));
    EXPECT_EQ(gameState().player, (row.holdEndsAtTheBox ? Point {0, 0} : Point {100, 100}));
    QTest::mouseMove(window(), QPoint(-30, 120));
    QTest::mouseRelease(window(), row.button, {}, QPoint(-30, 120));
    EXPECT_EQ(releases->count(), endingReleases);
}

INSTANTIATE_TEST_SUITE_P(Buttons, BoxDuringHold,
    testing::Values(BoxDuringHoldRow {"left", Qt::LeftButton, true},
        BoxDuringHoldRow {"right", Qt::RightButton, false},
        BoxDuringHoldRow {"middle", Qt::MiddleButton, false}),
    [](const testing::TestParamInfo<BoxDuringHoldRow> &info) { return info.param.name; });

TEST_F(WindowTest, realModalBoxEndsALeftHoldBeforeItShowsAndBlocksTheWindow)
{
    show();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_TRUE(gameState().dragging);
    bool releasedBeforeShown = false;
    QString caption, text;
    bool windowBlocked = false;
    QTimer::singleShot(0, form.get(), [&] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        releasedBeforeShown = releases->count() == 1;
        caption = box->windowTitle();
        text = static_cast<QMessageBox *>(box)->text();
        // The game window takes no input while the box is up.
        const qsizetype pressesBefore = presses->count();
        QTest::mousePress(window(), Qt::RightButton, {}, QPoint(FieldSize / 2, FieldSize / 2));
        QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(FieldSize / 2, FieldSize / 2));
        windowBlocked = presses->count() == pressesBefore;
        box->close();
    });
    ModalBox modalBox;
    QtServices withTheModalBox(*form->img, *clockPanel(), *form->mover, modalBox);
    withTheModalBox.messageBox(
        "Schade, Du hast ein blaues Rechteck berührt.\r\nDeine Zeit: 1,23 Sekunden", "Ende");
    EXPECT_TRUE(releasedBeforeShown);
    EXPECT_EQ(caption, QStringLiteral("Ende"));
    EXPECT_EQ(
        text, QStringLiteral("Schade, Du hast ein blaues Rechteck berührt.\nDeine Zeit: 1,23 Sekunden"));
    ASSERT_EQ(releases->count(), 1);
    EXPECT_EQ(at(*releases, 0), QPoint(-1, -1));
    EXPECT_FALSE(gameState().dragging);
    EXPECT_TRUE(windowBlocked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowTest, anyModalWindowEndsALeftCapture)
{
    show();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 20));
    QTimer::singleShot(0, form.get(), [] { QApplication::activeModalWidget()->close(); });
    QMessageBox::information(nullptr, QStringLiteral("x"), QStringLiteral("y"));
    ASSERT_EQ(releases->count(), 1);
    EXPECT_EQ(at(*releases, 0), QPoint(-1, -1));
    EXPECT_FALSE(holdsTheCapture());
}

// Only the left, middle and right buttons are the game's: the others, pressed over the field, start
// no clock and grab nothing, and their releases reach no handler.
TEST_F(WindowTest, otherMouseButtonsReachNoHandler)
{
    show();
    for (const Qt::MouseButton button : {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton4}) {
        QTest::mousePress(window(), button, {}, QPoint(10, 20));
        QTest::mouseRelease(window(), button, {}, QPoint(10, 20));
    }
    EXPECT_EQ(presses->count(), 0);
    EXPECT_EQ(releases->count(), 0);
    EXPECT_FALSE(form->mover->isActive());
    EXPECT_FALSE(gameState().dragging);
}

namespace
{
// A left hold whose release never reached the window: Qt lost its grab with the button up (the
// release went to another window). The next event that shows the button up ends the hold.
struct LostReleaseRow {
    const char *name;
    QEvent::Type type;
    Qt::MouseButton button; // of the event that comes next
    friend void PrintTo(const LostReleaseRow &row, std::ostream *out) { *out << row.name; }
};

class LostRelease : public WindowTest, public testing::WithParamInterface<LostReleaseRow>
{
};
} // namespace

TEST_P(LostRelease, theNextMoveOrPressEndsTheHoldWithAReleaseAtMinusOne)
{
    const LostReleaseRow &row = GetParam();
    show();
    placeBlocksAway();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), form->img->mapToGlobal(QPointF(10, 20)),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->img, &press);
    ASSERT_TRUE(gameState().dragging);
    releases->clear();
    const QPointF over(150, 150);
    QMouseEvent next(row.type, over, form->img->mapToGlobal(over), row.button, row.button, Qt::NoModifier);
    QCoreApplication::sendEvent(form->img, &next);
    ASSERT_GE(releases->count(), 1);
    EXPECT_EQ(at(*releases, 0), QPoint(-1, -1));
    EXPECT_EQ(buttonOf(*releases, 0), Qt::LeftButton);
    EXPECT_FALSE(gameState().dragging);
    EXPECT_FALSE(holdsTheCapture());
}

INSTANTIATE_TEST_SUITE_P(Events, LostRelease,
    testing::Values(LostReleaseRow {"move", QEvent::MouseMove, Qt::NoButton},
        LostReleaseRow {"rightPress", QEvent::MouseButtonPress, Qt::RightButton}),
    [](const testing::TestParamInfo<LostReleaseRow> &info) { return info.param.name; });

namespace
{
// Under a fractional scale Qt hands the image fractional positions: at 125 % a device pixel is 0.8
// of the image's pixels, at 150 % two thirds. A position counts in the pixel it lies in, so one
// just left of or above the field is pixel -1, not 0.
struct FractionRow {
    const char *name;
    QPointF position;
    QPoint pixel;
    friend void PrintTo(const FractionRow &row, std::ostream *out) { *out << row.name; }
};

class FractionalPosition : public WindowTest, public testing::WithParamInterface<FractionRow>
{
};
} // namespace

TEST_P(FractionalPosition, countsInThePixelItLiesIn)
{
    const FractionRow &row = GetParam();
    show();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(10, 20)); // captured: moves come from anywhere
    QMouseEvent move(QEvent::MouseMove, row.position, form->img->mapToGlobal(row.position), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->img, &move);
    ASSERT_GE(moves->count(), 1);
    EXPECT_EQ(at(*moves, moves->count() - 1), row.pixel);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(10, 20));
    // Without the capture only the field's pixels are delivered.
    moves->clear();
    QMouseEvent free(QEvent::MouseMove, row.position, form->img->mapToGlobal(row.position), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->img, &free);
    const bool onTheField = QRect(0, 0, FieldSize, FieldSize).contains(row.pixel);
    EXPECT_EQ(moves->count(), onTheField ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FractionalPosition,
    testing::Values(FractionRow {"at125LeftOfTheField", {-0.8, 40.0}, {-1, 40}},
        FractionRow {"at150AboveTheField", {40.0, -2.0 / 3.0}, {40, -1}},
        FractionRow {"at125FirstPixel", {0.8, 1.6}, {0, 1}},
        FractionRow {"at150LastPixel", {last + 2.0 / 3.0, last + 1.0 / 3.0}, {last, last}},
        FractionRow {"at125RightOfTheField", {FieldSize + 0.8, 40.0}, {FieldSize, 40}}),
    [](const testing::TestParamInfo<FractionRow> &info) { return info.param.name; });
