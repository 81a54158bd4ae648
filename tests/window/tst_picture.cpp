// The picture of img and the status text after start-up, and how the window shows them.
#include "window_fixture.h"

#include "playfield_image.h"
#include "status_bar.h"

namespace
{

// What the first round must look like: black field, red square at the origin, blocks on top in
// index order (the blocks never overlap the square when placed).
QImage expectedLayout()
{
    QImage expected(300, 300, QImage::Format_RGB32);
    expected.fill(Qt::black);
    for (int y = 0; y < SquareSize; ++y)
        for (int x = 0; x < SquareSize; ++x)
            expected.setPixelColor(x, y, Qt::red);
    for (const TBlock &block : gameState.blocks)
        for (int y = block.Pos.Y; y < block.Pos.Y + block.Height; ++y)
            for (int x = block.Pos.X; x < block.Pos.X + block.Width; ++x)
                expected.setPixelColor(x, y, Qt::blue);
    return expected;
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Columns of the bar that hold pixels clearly darker than its background: where the text is.
std::pair<int, int> textColumns(const QImage &bar)
{
    const QRgb background = bar.pixel(bar.width() / 2, bar.height() / 2 + 1);
    int first = -1, last = -1;
    // Inside the panel's frame only.
    for (int x = 2; x < bar.width() - 2; ++x)
        for (int y = 4; y < bar.height() - 2; ++y)
            if (qGray(bar.pixel(x, y)) + 60 < qGray(background)) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

} // namespace

TEST_F(WindowTest, firstRoundIsPaintedBeforeTheWindowIsShown)
{
    EXPECT_FALSE(form->isVisible());
    const QImage &picture = form->img->picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(300, 300));
    EXPECT_EQ(differingPixels(picture.convertToFormat(QImage::Format_RGB32), expectedLayout()), 0);
}

TEST_F(WindowTest, pictureIsMadeAtTheFirstUseOfTheCanvasInABlitFriendlyFormat)
{
    PlayfieldImage image;
    image.resize(300, 300);
    EXPECT_TRUE(image.picture().isNull());
    EXPECT_EQ(image.clipRect(), QRect(0, 0, 300, 300));
    EXPECT_FALSE(image.picture().isNull());
    EXPECT_EQ(image.picture().format(), QImage::Format_RGB32);
}

TEST_F(WindowTest, fillsAreHalfOpenAndClippedToThePicture)
{
    PlayfieldImage image;
    image.resize(300, 300);
    image.setBrushColor(Qt::black);
    image.fillRect(image.clipRect());
    image.setBrushColor(Qt::blue);
    image.fillRect(QRect(QPoint(-8, 290), QSize(20, 20))); // partly outside, as a block may be
    EXPECT_EQ(image.picture().pixelColor(0, 299), QColor(Qt::blue));
    EXPECT_EQ(image.picture().pixelColor(11, 299), QColor(Qt::blue));
    EXPECT_EQ(image.picture().pixelColor(12, 299), QColor(Qt::black));
    EXPECT_EQ(image.picture().pixelColor(0, 289), QColor(Qt::black));
}

TEST_F(WindowTest, windowShowsThePictureUnscaledAtTheImagesTopLeft)
{
    show();
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(300, 319));
    EXPECT_EQ(differingPixels(shown.copy(0, 0, 300, 300), expectedLayout()), 0);
}

TEST_F(WindowTest, statusTextReadsZeroSecondsAndStandsFlushRight)
{
    show();
    EXPECT_EQ(form->StatusBar1->panelText(), QStringLiteral("0,00 Sekunden"));
    const QImage bar = form->grab(QRect(0, 300, 300, 19)).toImage();
    const auto [first, last] = textColumns(bar);
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GE(last, 290); // flush right, inside the panel's frame and margin
    EXPECT_GT(first, 150); // whole: the one panel spans the bar, so nothing cuts the text's left end
}

TEST_F(WindowTest, statusPanelHasASunkenFrame)
{
    show();
    const QImage bar = form->grab(QRect(0, 300, 300, 19)).toImage();
    const int background = qGray(bar.pixel(150, 10));
    EXPECT_LT(qGray(bar.pixel(150, 2)), background); // shadow on the panel's top edge
    EXPECT_GE(qGray(bar.pixel(150, 18)), background); // light on its bottom edge
}

TEST_F(WindowTest, aTickShowsItsPictureOnlyAfterItReturns)
{
    show();
    placeBlocksAway();
    Q_EMIT form->mover->timeout();
    // The tick painted into the picture; the window gets it at its next repaint.
    QCoreApplication::processEvents();
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = form->img->picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differingPixels(shown.copy(0, 0, 300, 300), picture), 0);
}
