// The icon's rendered images: the sizes the window, the task bar and the desktop use, each with a
// transparent background, and the Windows icon file holding the small ones.
#include "child_process.h"
#include "desktop_test_setup.h"

#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace
{

const std::filesystem::path iconDir = std::filesystem::path(QUADERFLUCHT_DATA_DIR) / "icons";

std::filesystem::path pngPath(int size)
{
    return iconDir / ("quaderflucht-" + std::to_string(size) + ".png");
}

bool isOpaqueDarkGrey(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)
        && qRed(pixel) >= 0x20 && qRed(pixel) <= 0x60;
}

bool isOpaqueWhite(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) >= 0xF0 && qGreen(pixel) >= 0xF0 && qBlue(pixel) >= 0xF0;
}

class IconImage : public testing::TestWithParam<int>
{
};

TEST_P(IconImage, IsSquareWithAlphaAndShowsTheDrawing)
{
    const int size = GetParam();
    const QImage file(QString::fromStdString(pngPath(size).string()));
    ASSERT_FALSE(file.isNull()) << pngPath(size);
    EXPECT_EQ(file.width(), size);
    EXPECT_EQ(file.height(), size);
    EXPECT_TRUE(file.hasAlphaChannel());
    EXPECT_EQ(file.depth(), 32);

    // The background is transparent; the head is dark grey and the bubble white, so an empty or
    // wrongly coloured rendering fails here.
    const QImage image = file.convertToFormat(QImage::Format_ARGB32);
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
    int darkGrey = 0;
    int white = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            darkGrey += isOpaqueDarkGrey(image.pixel(x, y));
            white += isOpaqueWhite(image.pixel(x, y));
        }
    }
    EXPECT_GT(darkGrey, size * size / 5);
    EXPECT_GT(white, 0);

    // The head looks left: its neck, in the lowest row of the drawing, stands right of the
    // middle, under the back of the head.
    const auto covered = [&](int x, int y) { return qAlpha(image.pixel(x, y)) >= 128; };
    int neckLeft = size;
    int neckRight = -1;
    for (int y = size - 1; y >= 0 && neckRight < 0; --y) {
        for (int x = 0; x < size; ++x) {
            if (covered(x, y)) {
                neckLeft = std::min(neckLeft, x);
                neckRight = x;
            }
        }
    }
    ASSERT_GE(neckRight, 0) << "nothing drawn";
    EXPECT_GT(neckLeft + neckRight, size);
}

INSTANTIATE_TEST_SUITE_P(RenderedSizes, IconImage, testing::Values(16, 32, 48, 64, 128, 256));

// The Windows icon holds the window's three sizes as 32-bit images with alpha, and the very
// pictures of the PNG files, so a redrawn icon cannot leave a stale .ico behind.
TEST(WindowsIconFile, HoldsThe16_32And48PixelImagesOfThePngsAt32Bits)
{
    const QString ico = QString::fromStdString((iconDir / "quaderflucht.ico").string());
    const CommandResult listing = runCommand({QUADERFLUCHT_ICOTOOL, QStringLiteral("--list"), ico});
    ASSERT_EQ(listing.exitCode, 0) << listing.output.toStdString();
    EXPECT_EQ(listing.output.toStdString(),
        "--icon --index=1 --width=16 --height=16 --bit-depth=32 --palette-size=0\n"
        "--icon --index=2 --width=32 --height=32 --bit-depth=32 --palette-size=0\n"
        "--icon --index=3 --width=48 --height=48 --bit-depth=32 --palette-size=0\n");

    // Compared premultiplied, as Qt reads the icon's images: a fully transparent pixel is then
    // transparent black, whatever colour the file keeps for it.
    QImageReader reader(ico);
    ASSERT_EQ(reader.imageCount(), 3) << reader.errorString().toStdString();
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const QImage stored = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        reader.jumpToNextImage();
        const QImage png(QString::fromStdString(pngPath(size).string()));
        ASSERT_FALSE(png.isNull());
        EXPECT_TRUE(stored == png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

} // namespace
