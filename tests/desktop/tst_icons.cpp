// The icon's rendered images: the sizes the window, the task bar and the desktop use, each with a
// transparent background, and the Windows icon file holding the small ones.
#include "binary_file.h"
#include "desktop_test_setup.h"
#include "icon_directory.h"
#include "little_endian.h"

#include <QImage>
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

QImage loadArgb(const std::filesystem::path &path)
{
    return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_ARGB32);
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

// The Windows icon holds the window's three sizes as 32-bit bitmaps with alpha, and the very
// pictures of the PNG files, so a redrawn icon cannot leave a stale .ico behind.
TEST(WindowsIconFile, HoldsThe16_32And48PixelImagesOfThePngs)
{
    const std::vector<std::uint8_t> bytes = readBinaryFile(iconDir / "quaderflucht.ico");
    const std::vector<IconEntry> entries = readIconDirectory(bytes, IconDirectoryKind::File);
    ASSERT_EQ(entries.size(), 3u);

    const int sizes[] = {16, 32, 48};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int size = sizes[i];
        SCOPED_TRACE(size);
        const IconEntry &entry = entries[i];
        EXPECT_EQ(entry.width, size);
        EXPECT_EQ(entry.height, size);
        EXPECT_EQ(entry.bitCount, 32);

        // A bitmap image: its header, then the colour rows bottom-up as BGRA, then the mask,
        // which is why the header counts twice the height.
        const std::size_t header = entry.offsetOrId;
        ASSERT_LE(header + entry.byteCount, bytes.size());
        ASSERT_EQ(readU32(bytes, header), 40u) << "not a bitmap image";
        EXPECT_EQ(static_cast<int>(readU32(bytes, header + 4)), size);
        EXPECT_EQ(static_cast<int>(readU32(bytes, header + 8)), 2 * size);
        EXPECT_EQ(readU16(bytes, header + 14), 32);

        const QImage png = loadArgb(pngPath(size));
        ASSERT_FALSE(png.isNull());
        int differing = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::size_t at = header + 40 + (static_cast<std::size_t>(size - 1 - y) * size + x) * 4;
                const QRgb stored = qRgba(bytes.at(at + 2), bytes.at(at + 1), bytes.at(at), bytes.at(at + 3));
                const QRgb expected = png.pixel(x, y);
                // Fully transparent pixels may keep any colour.
                differing += qAlpha(expected) == 0 ? qAlpha(stored) != 0 : stored != expected;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
