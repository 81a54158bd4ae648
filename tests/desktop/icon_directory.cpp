/*
 * Decodes an icon directory, a six-byte header followed by fixed-size entries, into a list in
 * stored order. A count that promises more entries than the bytes hold ends in std::out_of_range,
 * so no partial list is returned.
 */
#include "icon_directory.h"

#include "little_endian.h"

#include <stdexcept>

std::vector<IconEntry> readIconDirectory(const std::vector<std::uint8_t> &bytes, IconDirectoryKind kind)
{
    constexpr std::uint16_t iconType = 1;
    if (readU16(bytes, 0) != 0 || readU16(bytes, 2) != iconType)
        throw std::runtime_error("not an icon directory");
    const std::size_t count = readU16(bytes, 4);
    // The kinds differ only in the last field: a four-byte file offset or a two-byte resource id.
    const std::size_t entrySize = kind == IconDirectoryKind::File ? 16 : 14;

    std::vector<IconEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        // The second entry of a group starts at 6 + 1 * 14 = 20.
        const std::size_t at = 6 + i * entrySize;
        IconEntry entry;
        // A stored size of 0 means 256 pixels.
        entry.width = bytes.at(at) == 0 ? 256 : bytes.at(at);
        entry.height = bytes.at(at + 1) == 0 ? 256 : bytes.at(at + 1);
        entry.bitCount = readU16(bytes, at + 6);
        entry.byteCount = readU32(bytes, at + 8);
        entry.offsetOrId
            = kind == IconDirectoryKind::File ? readU32(bytes, at + 12) : readU16(bytes, at + 12);
        entries.push_back(entry);
    }
    return entries;
}
