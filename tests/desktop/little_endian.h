#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Reads the little-endian fields of Windows file formats, refusing to read past the end, so a
// truncated or misread file fails a test instead of reading garbage.
inline std::uint16_t readU16(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    if (offset + 2 > bytes.size())
        throw std::out_of_range("16-bit field beyond the end of the data");
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline std::uint32_t readU32(const std::vector<std::uint8_t> &bytes, std::size_t offset)
{
    return readU16(bytes, offset) | static_cast<std::uint32_t>(readU16(bytes, offset + 2)) << 16;
}

inline std::size_t alignTo4(std::size_t offset)
{
    return (offset + 3) & ~std::size_t {3};
}
