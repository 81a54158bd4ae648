#pragma once

#include <cstdint>
#include <vector>

// One image of an icon as its directory lists it: in an .ico file, or in a group icon resource
// of a Windows executable, which keeps the same entries but refers to each image by resource id.
struct IconEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::uint32_t byteCount = 0;
    std::uint32_t offsetOrId = 0; // file offset of the image in an .ico, resource id in a group
};

enum class IconDirectoryKind { File, Group };

std::vector<IconEntry> readIconDirectory(const std::vector<std::uint8_t> &bytes, IconDirectoryKind kind);
