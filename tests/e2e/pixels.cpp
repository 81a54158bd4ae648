/*
 * Holds a picture as rows of pixels from the top and answers questions about its colours. Boxes
 * include their right and bottom edges, so a single pixel has equal left and right. The searches
 * by colour or darkness share one flood fill, areasWhere, which returns a bounding box for each
 * connected area. Pictures can also be written to and read from binary PPM files.
 */
#include "pixels.h"

#include <algorithm>
#include <fstream>

std::string describe(const Box &box)
{
    if (box.empty())
        return "nothing";
    return "(" + std::to_string(box.left) + "," + std::to_string(box.top) + ")-(" + std::to_string(box.right)
        + "," + std::to_string(box.bottom) + ")";
}

// Needs width * height pixels, row by row, because the other methods find a pixel at y * width +
// x.
Screenshot::Screenshot(int width, int height, std::vector<Rgb> pixels)
    : m_width(width)
    , m_height(height)
    , m_pixels(std::move(pixels))
{
}

// The result has the size asked for even where the rectangle leaves the picture; pixels from
// outside become a default Rgb.
Screenshot Screenshot::crop(int left, int top, int width, int height) const
{
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            pixels.push_back(x >= 0 && y >= 0 && x < m_width && y < m_height ? at(x, y) : Rgb {});
    return Screenshot(width, height, std::move(pixels));
}

Box Screenshot::boundsOf(Rgb colour) const
{
    // Starts inside out, so that the first match sets all four edges. A right edge still at -1
    // means that nothing matched.
    Box box {m_width, m_height, -1, -1};
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (at(x, y) == colour) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    if (box.right < 0)
        return Box {};
    return box;
}

std::optional<std::pair<int, int>> Screenshot::firstPixelOf(Rgb colour) const
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (at(x, y) == colour)
                return std::pair {x, y};
    return std::nullopt;
}

void Screenshot::blankOut(const Box &area)
{
    // Clamping lets the area reach beyond the picture, and one wholly outside changes nothing.
    for (int y = std::max(area.top, 0); y <= std::min(area.bottom, m_height - 1); ++y)
        for (int x = std::max(area.left, 0); x <= std::min(area.right, m_width - 1); ++x)
            m_pixels[static_cast<std::size_t>(y) * m_width + x] = Rgb {128, 128, 128};
}

int Screenshot::count(Rgb colour) const
{
    return static_cast<int>(std::count(m_pixels.begin(), m_pixels.end(), colour));
}

// Areas come in the order of their first pixel, row by row. Pixels that touch only at a corner
// belong to separate areas, and boxes of separate areas may overlap.
template<typename Predicate> std::vector<Box> Screenshot::areasWhere(Predicate matches) const
{
    std::vector<char> seen(m_pixels.size(), 0);
    std::vector<Box> areas;
    for (int y0 = 0; y0 < m_height; ++y0)
        for (int x0 = 0; x0 < m_width; ++x0) {
            if (seen[static_cast<std::size_t>(y0) * m_width + x0] || !matches(at(x0, y0)))
                continue;
            Box box {x0, y0, x0, y0};
            // A stack of its own instead of recursion, whose depth could grow with the number of
            // pixels in an area.
            std::vector<std::pair<int, int>> stack {{x0, y0}};
            seen[static_cast<std::size_t>(y0) * m_width + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                for (const auto &[dx, dy] : {std::pair {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    // Must come before the index is computed: an nx of -1 would otherwise name the
                    // last pixel of the row above.
                    if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                        continue;
                    const std::size_t index = static_cast<std::size_t>(ny) * m_width + nx;
                    if (!seen[index] && matches(m_pixels[index])) {
                        // Marked when pushed, not when popped, so that no pixel enters the stack
                        // twice.
                        seen[index] = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            areas.push_back(box);
        }
    return areas;
}

std::vector<Box> Screenshot::areasOf(Rgb colour) const
{
    return areasWhere([colour](Rgb pixel) { return pixel == colour; });
}

// The limit itself still counts as dark: with 645, the grey 215, 215, 215 matches and 216, 215,
// 215 does not.
std::vector<Box> Screenshot::darkAreas(int maximumSum) const
{
    return areasWhere([maximumSum](Rgb pixel) { return pixel.r + pixel.g + pixel.b <= maximumSum; });
}

bool Screenshot::writePpm(const std::string &path) const
{
    // Binary mode keeps a pixel byte of 10 from being turned into a Windows line end.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_width << ' ' << m_height << "\n255\n";
    for (const Rgb &pixel : m_pixels)
        out.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
    return static_cast<bool>(out);
}

std::optional<Screenshot> Screenshot::readPpm(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    // Accepts only the form that writePpm produces, with one byte per channel.
    if (!(in >> magic >> width >> height >> maximum) || magic != "P6" || maximum != 255 || width <= 0
        || height <= 0)
        return std::nullopt;
    in.get(); // the one white space character before the pixels
    std::vector<Rgb> pixels(static_cast<std::size_t>(width) * height);
    for (Rgb &pixel : pixels) {
        char rgb[3];
        // A file with too few pixels gives nothing rather than a partly filled picture; bytes
        // after the last pixel are ignored.
        if (!in.read(rgb, 3))
            return std::nullopt;
        // Where char is signed, a byte of 200 arrives as -56; the conversion restores 200.
        pixel = Rgb {std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2])};
    }
    return Screenshot(width, height, std::move(pixels));
}
