// The picture of img and the status text after start-up, and how the window shows them.
#include "window_fixture.h"

#include <algorithm>

namespace
{

// What the field must look like with the square at the origin: black, the red square, the blocks on
// top in index order (clipped to the field; they never overlap the square when placed).
QImage expectedLayout(const GameState &state)
{
    QImage expected(FieldSize, FieldSize, QImage::Format_RGB32);
    expected.fill(Qt::black);
    for (int y = 0; y < SquareSize; ++y)
        for (int x = 0; x < SquareSize; ++x)
            expected.setPixelColor(x, y, Qt::red);
    for (const TBlock &block : state.blocks)
        for (int y = block.Pos.Y; y < std::min(block.Pos.Y + block.Height, FieldSize); ++y)
            for (int x = block.Pos.X; x < std::min(block.Pos.X + block.Width, FieldSize); ++x)
                expected.setPixelColor(x, y, Qt::blue);
    return expected;
}

// Columns of a picture of the panel's inside that hold pixels clearly darker than its background:
// where the text is.
std::pair<int, int> textColumns(const QImage &inside)
{
    const QRgb background = inside.pixel(0, inside.height() / 2);
    int first = -1, last = -1;
    for (int x = 0; x < inside.width(); ++x)
        for (int y = 0; y < inside.height(); ++y)
            if (qGray(inside.pixel(x, y)) + 60 < qGray(background)) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

// What an image shows, as it paints itself.
QImage pictureOf(PlayfieldImage &image)
{
    return image.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(WindowTest, firstRoundIsPaintedBeforeTheWindowIsShown)
{
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(differingPixels(field(), expectedLayout(gameState())), 0);
}

// The canvas's first use makes the picture, white, of the image's size; before, the image shows the
// window's colour. (How fast the picture reaches the screen is the benchmark's business; what it
// shows, the tests below.)
TEST_F(WindowTest, pictureIsMadeAtTheFirstUseOfTheCanvasAtTheImagesSize)
{
    PlayfieldImage image;
    image.resize(FieldSize, FieldSize);
    const QColor windowColour = image.palette().window().color();
    ASSERT_NE(windowColour, QColor(Qt::white));
    EXPECT_EQ(pictureOf(image).pixelColor(FieldSize / 2, FieldSize / 2), windowColour);
    EXPECT_EQ(image.clipRect(), QRect(0, 0, FieldSize, FieldSize));
    QImage white(FieldSize, FieldSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(differingPixels(pictureOf(image), white), 0);
}

TEST_F(WindowTest, fillsAreHalfOpenAndClippedToThePicture)
{
    PlayfieldImage image;
    image.resize(FieldSize, FieldSize);
    image.setBrushColor(Qt::black);
    image.fillRect(image.clipRect());
    image.setBrushColor(Qt::blue);
    image.fillRect(QRect(QPoint(-8, FieldSize - 10), QSize(20, 20))); // partly outside, as a block may be
    EXPECT_EQ(pictureOf(image).pixelColor(0, FieldSize - 1), QColor(Qt::blue));
    EXPECT_EQ(pictureOf(image).pixelColor(11, FieldSize - 1), QColor(Qt::blue));
    EXPECT_EQ(pictureOf(image).pixelColor(12, FieldSize - 1), QColor(Qt::black));
    EXPECT_EQ(pictureOf(image).pixelColor(0, 289), QColor(Qt::black));
}

// A long run of fills without a clearing, later ones over earlier ones, then a clearing in the same
// colour: the picture and the screen show each fill where the later ones left it, and then the
// clearing alone.
TEST_F(WindowTest, manyFillsWithoutAClearingStayInTheirOrder)
{
    PlayfieldImage image;
    image.resize(FieldSize, FieldSize);
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    image.setBrushColor(Qt::black);
    image.fillRect(image.clipRect());
    QImage expected(FieldSize, FieldSize, QImage::Format_RGB32);
    expected.fill(Qt::black);
    const QColor colours[] = {Qt::red, Qt::blue, Qt::green};
    for (int i = 0; i < 200; ++i) {
        const QRect area(i, (i * 7) % FieldSize - 20, 30, 20);
        image.setBrushColor(colours[i % 3]);
        image.fillRect(area);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= std::min(area.right(), FieldSize - 1); ++x)
                expected.setPixelColor(x, y, colours[i % 3]);
    }
    PaintCounter painted;
    image.installEventFilter(&painted);
    const auto onScreen = [&] {
        painted.paints = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, 2000));
        return shownOnScreen(image);
    };
    EXPECT_EQ(differingPixels(pictureOf(image), expected), 0);
    EXPECT_EQ(differingPixels(onScreen(), expected), 0);
    image.setBrushColor(Qt::black);
    image.fillRect(image.clipRect());
    expected.fill(Qt::black);
    EXPECT_EQ(differingPixels(pictureOf(image), expected), 0);
    EXPECT_EQ(differingPixels(onScreen(), expected), 0);
}

TEST_F(WindowTest, windowShowsThePictureUnscaledAtTheImagesTopLeft)
{
    show();
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(FieldSize, GameHeight));
    EXPECT_EQ(differingPixels(shown.copy(0, 0, FieldSize, FieldSize), expectedLayout(gameState())), 0);
}

TEST_F(WindowTest, statusTextReadsZeroSecondsAndStandsFlushRight)
{
    show();
    EXPECT_EQ(clockText(), QStringLiteral("0,00 Sekunden"));
    const QRect inside = clockPanel()->contentsRect();
    const QImage shown
        = form->grab(inside.translated(clockPanel()->mapTo(form.get(), QPoint(0, 0)))).toImage();
    const auto [first, last] = textColumns(shown);
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GE(last, shown.width() - 5); // flush right, within the text's margin
    // Whole: the one panel spans the bar, so nothing cuts the text's left end.
    EXPECT_GT(first, shown.width() / 2);
    EXPECT_GE(clockPanel()->width(), form->StatusBar1->width() - 8);
}

TEST_F(WindowTest, statusPanelHasASunkenFrame)
{
    show();
    const QRect panel(clockPanel()->mapTo(form.get(), QPoint(0, 0)), clockPanel()->size());
    const QImage shown = form->grab(panel).toImage();
    const int middle = shown.width() / 3; // left of the text
    const int background = qGray(shown.pixel(middle, shown.height() / 2));
    EXPECT_LT(qGray(shown.pixel(middle, 0)), background); // shadow on the panel's top edge
    EXPECT_LT(qGray(shown.pixel(0, shown.height() / 2)), background); // and on its left edge
    EXPECT_GT(qGray(shown.pixel(middle, shown.height() - 1)), qGray(shown.pixel(middle, 0))); // light below
}

// A tick paints into the picture and marks what changed; the screen gets it once the tick has
// returned, at the next pass of the event loop.
TEST_F(WindowTest, aTickShowsItsPictureOnlyAfterItReturns)
{
    show();
    placeBlocksAway();
    PaintCounter image;
    form->img->installEventFilter(&image);
    const QImage before = shownOnScreen(*form->img);
    form->moverTimer();
    EXPECT_EQ(image.paints, 0);
    EXPECT_EQ(shownOnScreen(*form->img), before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return image.paints > 0; }, 2000));
    EXPECT_EQ(differingPixels(shownOnScreen(*form->img), field()), 0);
    EXPECT_NE(shownOnScreen(*form->img), before);
}

// A tick repaints only around where the blocks and the square stood and stand now: after each of a
// run of ticks the picture and the screen show the field as it stands, with no trace of where the
// blocks were.
TEST_F(WindowTest, screenShowsThePictureAfterEachTick)
{
    show();
    placeBlocksAway();
    PaintCounter image;
    form->img->installEventFilter(&image);
    for (int tick = 1; tick <= 6; ++tick) {
        image.paints = 0;
        form->moverTimer();
        ASSERT_TRUE(QTest::qWaitFor([&] { return image.paints > 0; }, 2000)) << tick;
        EXPECT_EQ(differingPixels(field(), expectedLayout(gameState())), 0) << tick;
        EXPECT_EQ(differingPixels(shownOnScreen(*form->img), field()), 0) << tick;
    }
}
