/*
 * Turns the bytes of a .res file into a flat list of resources, and the data of one version
 * resource into a tree of blocks. readResourceFile walks the entries in file order, while
 * readVersionRecord descends recursively and yields the root block that readFixedVersions expects.
 * Helpers that take the offset by reference leave it just past what they read. A declared entry or
 * block size that runs past the buffer throws.
 */
#include "windows_resource.h"

#include "binary_file.h"
#include "little_endian.h"
#include "utf16_text.h"

#include <stdexcept>

namespace
{

// Reads a zero-terminated UTF-16 text at offset and moves offset past its zero.
std::string readUtf16(const std::vector<std::uint8_t> &bytes, std::size_t &offset)
{
    std::string text;
    for (std::uint16_t unit = readU16(bytes, offset); unit != 0; unit = readU16(bytes, offset)) {
        appendUtf8(text, unit);
        offset += 2;
    }
    offset += 2;
    return text;
}

ResourceId readResourceId(const std::vector<std::uint8_t> &bytes, std::size_t &offset)
{
    ResourceId id;
    // A leading 0xFFFF marks a number: FFFF 0010 gives ordinal 16 and takes four bytes. Any other
    // first unit already belongs to the text, so readUtf16 starts at it again.
    if (readU16(bytes, offset) == 0xFFFF) {
        id.ordinal = readU16(bytes, offset + 2);
        offset += 4;
    } else {
        id.isName = true;
        id.name = readUtf16(bytes, offset);
    }
    return id;
}

// Offsets count from the start of the record, not of the block, because the alignment does too. So
// the recursion passes the whole record with a start.
VersionBlock readVersionBlock(const std::vector<std::uint8_t> &bytes, std::size_t start)
{
    const std::size_t length = readU16(bytes, start);
    const std::size_t valueLength = readU16(bytes, start + 2);
    const std::size_t end = start + length;
    // Six bytes hold the length, value length and type. Refusing less also keeps the child loop
    // below moving: a child of length 0 throws.
    if (length < 6 || end > bytes.size())
        throw std::runtime_error("version block overruns the record");

    VersionBlock block;
    block.isText = readU16(bytes, start + 4) == 1;
    std::size_t offset = start + 6;
    block.key = readUtf16(bytes, offset);
    // In a root block with the key VS_VERSION_INFO the key ends at 6 + 16 * 2 = 38, so the value
    // starts at 40.
    offset = alignTo4(offset);

    // A text value's length counts UTF-16 units, a binary value's counts bytes.
    const std::size_t valueBytes = block.isText ? valueLength * 2 : valueLength;
    if (offset + valueBytes > end)
        throw std::runtime_error("version value overruns its block");
    if (block.isText) {
        // A copy, since the declared length and not the text's zero decides where the children
        // start.
        std::size_t textOffset = offset;
        if (valueBytes > 0)
            block.text = readUtf16(bytes, textOffset);
    } else {
        block.value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + valueBytes));
    }
    offset = alignTo4(offset + valueBytes);

    while (offset < end) {
        block.children.push_back(readVersionBlock(bytes, offset));
        offset = alignTo4(offset + readU16(bytes, offset));
    }
    return block;
}

} // namespace

std::vector<Resource> readResourceFile(const std::filesystem::path &path)
{
    const std::vector<std::uint8_t> bytes = readBinaryFile(path);
    std::vector<Resource> resources;
    std::size_t entry = 0;
    while (entry < bytes.size()) {
        const std::size_t dataSize = readU32(bytes, entry);
        const std::size_t headerSize = readU32(bytes, entry + 4);
        // Two sizes, two numeric ids of 4 bytes each and 16 further bytes make up the 32.
        if (headerSize < 32 || entry + headerSize + dataSize > bytes.size())
            throw std::runtime_error("resource entry overruns the file");

        std::size_t offset = entry + 8;
        Resource resource;
        resource.type = readResourceId(bytes, offset);
        resource.name = readResourceId(bytes, offset);
        offset = alignTo4(offset);
        // Data version (4 bytes) and memory flags (2 bytes) come before the language.
        resource.language = readU16(bytes, offset + 6);

        const auto dataStart = bytes.begin() + static_cast<std::ptrdiff_t>(entry + headerSize);
        resource.data.assign(dataStart, dataStart + static_cast<std::ptrdiff_t>(dataSize));
        // The file starts with an empty entry of type 0 that only marks the format.
        if (resource.type.isName || resource.type.ordinal != 0)
            resources.push_back(std::move(resource));
        // Aligning may step past the end of an unpadded file, which simply ends the loop.
        entry = alignTo4(entry + headerSize + dataSize);
    }
    return resources;
}

// Searches direct children only and returns the first match. The reference points into this block,
// so it must not outlive it.
const VersionBlock &VersionBlock::child(const std::string &childKey) const
{
    for (const VersionBlock &block : children) {
        if (block.key == childKey)
            return block;
    }
    throw std::runtime_error("version block \"" + key + "\" has no \"" + childKey + "\"");
}

VersionBlock readVersionRecord(const std::vector<std::uint8_t> &data)
{
    return readVersionBlock(data, 0);
}

FixedVersions readFixedVersions(const VersionBlock &record)
{
    constexpr std::uint32_t fixedInfoSignature = 0xFEEF04BD;
    if (readU32(record.value, 0) != fixedInfoSignature)
        throw std::runtime_error("version record without its fixed part");
    // Splits two 32-bit words, the high one first: 0x00010002 and 0x00030004 become 1, 2, 3, 4.
    const auto split = [&](std::size_t offset) {
        const std::uint32_t high = readU32(record.value, offset);
        const std::uint32_t low = readU32(record.value, offset + 4);
        return std::array<int, 4> {static_cast<int>(high >> 16), static_cast<int>(high & 0xFFFF),
            static_cast<int>(low >> 16), static_cast<int>(low & 0xFFFF)};
    };
    return {split(8), split(16)};
}
