// Pictures of the screen as plain pixels, and what the tests look for in them: areas of the game's
// three colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb Black {0, 0, 0};
inline constexpr Rgb Red {255, 0, 0};
inline constexpr Rgb Blue {0, 0, 255};

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty when right < left
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool overlaps(const Box &other) const
    {
        return !empty() && !other.empty() && left <= other.right && other.left <= right && top <= other.bottom
            && other.top <= bottom;
    }
    friend bool operator==(const Box &, const Box &) = default;
};

std::string describe(const Box &box);

class Screenshot
{
public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<Rgb> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    // The part of the picture at (left, top) of the given size; black where it lies outside.
    Screenshot crop(int left, int top, int width, int height) const;
    // Smallest box around every pixel of that colour.
    Box boundsOf(Rgb colour) const;
    int count(Rgb colour) const;
    // The topmost, then leftmost pixel of that colour.
    std::optional<std::pair<int, int>> firstPixelOf(Rgb colour) const;
    // Connected areas of that colour (4-neighbourhood), as boxes.
    std::vector<Box> areasOf(Rgb colour) const;
    // Connected areas of pixels darker than the given sum of the three channels.
    std::vector<Box> darkAreas(int maximumSum) const;
    // Paints that area (in the picture's pixels) grey, so that what shows there counts for nothing.
    void blankOut(const Box &area);
    bool writePpm(const std::string &path) const;
    // A picture that writePpm wrote; nothing when the file holds no such picture.
    static std::optional<Screenshot> readPpm(const std::string &path);
    friend bool operator==(const Screenshot &, const Screenshot &) = default;

private:
    template<typename Predicate> std::vector<Box> areasWhere(Predicate matches) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<Rgb> m_pixels;
};
