/*
 * Parses a 64-bit Windows executable held in memory and flattens its resource tree into a list.
 * The constructor follows the headers to the section table and from there finds where the resource
 * tree starts in the file. After that, resources() descends type, name and language, and copies
 * the bytes each leaf points to. Two kinds of address are in play: offsets inside the tree count
 * from its start, while the data's own addresses are those of the loaded image and must be mapped
 * through the sections. Malformed input ends in an exception.
 */
#include "portable_executable.h"

#include "binary_file.h"
#include "little_endian.h"
#include "utf16_text.h"

#include <stdexcept>

namespace
{

// The top bit serves both halves of a directory entry: in the identifier it marks a name instead
// of a number, in the target it marks another directory instead of data. The remaining 31 bits are
// then an offset from the start of the resource tree.
constexpr std::uint32_t subdirectoryFlag = 0x80000000;
constexpr std::uint16_t optionalHeaderPe32Plus = 0x20B;
// Index into the data directories, which take eight bytes each: an address, then a size. Index 2
// therefore lies 112 + 2 * 8 = 128 bytes into the optional header.
constexpr std::size_t resourceDataDirectory = 2;

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
};

class ExecutableImage
{
public:
    explicit ExecutableImage(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
        // The DOS header keeps the file offset of the PE signature at 0x3C.
        const std::size_t pe = readU32(m_bytes, 0x3C);
        if (readU32(m_bytes, pe) != 0x00004550) // "PE\0\0"
            throw std::runtime_error("not a portable executable");
        const std::size_t coff = pe + 4;
        const std::uint16_t sectionCount = readU16(m_bytes, coff + 2);
        const std::size_t optional = coff + 20;
        const std::uint16_t optionalSize = readU16(m_bytes, coff + 16);
        if (readU16(m_bytes, optional) != optionalHeaderPe32Plus)
            throw std::runtime_error("not a 64-bit executable");
        // The data directories follow the PE32+ optional header's 112 bytes of fixed fields.
        const std::size_t directory = optional + 112 + resourceDataDirectory * 8;
        m_subsystem = readU16(m_bytes, optional + 68);
        const std::uint32_t resourceRva = readU32(m_bytes, directory);
        if (resourceRva == 0)
            throw std::runtime_error("no resource section");
        // The section table follows the optional header, whose length is taken from the COFF
        // header because the number of data directories can vary.
        const std::size_t table = optional + optionalSize;
        for (std::size_t i = 0; i < sectionCount; ++i) {
            const std::size_t entry = table + i * 40;
            // The values go in the order of Section's fields, not of the file: the header stores
            // the virtual size at 8, before the virtual address at 12.
            m_sections.push_back({readU32(m_bytes, entry + 12), readU32(m_bytes, entry + 8),
                readU32(m_bytes, entry + 20), readU32(m_bytes, entry + 16)});
        }
        // Has to come after the loop, since fileOffset() searches m_sections.
        m_resourceStart = fileOffset(resourceRva);
    }

    std::uint16_t subsystem() const { return m_subsystem; }

    std::vector<Resource> resources() const
    {
        std::vector<Resource> result;
        for (const auto &[type, names] : entries(m_resourceStart))
            for (const auto &[name, languages] : entries(subdirectory(names)))
                for (const auto &[language, data] : entries(subdirectory(languages))) {
                    // The third level must point to data. Without this check a flagged offset
                    // would be taken for a huge data offset.
                    if (data & subdirectoryFlag)
                        throw std::runtime_error("resource directory deeper than three levels");
                    // The data entry is found by its offset within the tree, but the address
                    // stored in it is an image address and goes through fileOffset().
                    const std::size_t dataEntry = m_resourceStart + data;
                    const std::uint32_t rva = readU32(m_bytes, dataEntry);
                    const std::uint32_t size = readU32(m_bytes, dataEntry + 4);
                    const std::size_t offset = fileOffset(rva);
                    // The copy below uses plain iterators without bounds checks, so the range is
                    // checked first. Data ending exactly at the end of the file passes.
                    if (offset + size > m_bytes.size())
                        throw std::runtime_error("resource data beyond the end of the file");
                    Resource resource;
                    resource.type = type;
                    resource.name = name;
                    resource.language = language.ordinal;
                    resource.data.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
                    result.push_back(std::move(resource));
                }
        return result;
    }

private:
    // Maps an image address to a position in the file. With a section at virtual address 0x3000
    // and raw offset 0x1200, address 0x3010 becomes 0x1210. The raw size is the limit because only
    // those bytes are present in the file.
    std::size_t fileOffset(std::uint32_t rva) const
    {
        for (const Section &section : m_sections)
            if (rva >= section.virtualAddress && rva < section.virtualAddress + section.rawSize)
                return section.rawOffset + (rva - section.virtualAddress);
        throw std::runtime_error("address outside every section");
    }

    // Turns a flagged target into a file position: 0x80000018 becomes the start of the tree plus
    // 0x18. It is called for the first two levels, where a target without the flag is an error.
    std::size_t subdirectory(std::uint32_t offset) const
    {
        if (!(offset & subdirectoryFlag))
            throw std::runtime_error("resource directory shallower than three levels");
        return m_resourceStart + (offset & ~subdirectoryFlag);
    }

    // The entries of one directory level: each an identifier and the offset it points to.
    std::vector<std::pair<ResourceId, std::uint32_t>> entries(std::size_t directory) const
    {
        // Named and numbered entries are counted separately but stored as one run, the named ones
        // first.
        const std::size_t count
            = std::size_t {readU16(m_bytes, directory + 12)} + readU16(m_bytes, directory + 14);
        std::vector<std::pair<ResourceId, std::uint32_t>> result;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = directory + 16 + i * 8;
            const std::uint32_t id = readU32(m_bytes, entry);
            ResourceId resourceId;
            if (id & subdirectoryFlag) {
                // A name: a count of UTF-16 units, then the units, without a terminating zero.
                const std::size_t text = m_resourceStart + (id & ~subdirectoryFlag);
                resourceId.isName = true;
                for (std::size_t unit = 0, length = readU16(m_bytes, text); unit < length; ++unit)
                    appendUtf8(resourceId.name, readU16(m_bytes, text + 2 + unit * 2));
            } else {
                resourceId.ordinal = static_cast<std::uint16_t>(id);
            }
            result.emplace_back(resourceId, readU32(m_bytes, entry + 4));
        }
        return result;
    }

    std::vector<std::uint8_t> m_bytes;
    std::vector<Section> m_sections;
    std::uint16_t m_subsystem = 0;
    std::size_t m_resourceStart = 0;
};

} // namespace

Executable readExecutable(const std::filesystem::path &path)
{
    // The resources hold copies of their bytes, so the result stays valid after the image is gone.
    const ExecutableImage image(readBinaryFile(path));
    return {image.subsystem(), image.resources()};
}
