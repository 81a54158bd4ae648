#pragma once

#include "windows_resource.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// What the tests read from a Windows executable (64-bit portable executable format).
struct Executable {
    std::uint16_t subsystem = 0; // 2: a graphical program, 3: a console program
    // The resources of its resource section, in the order of its resource directory: named
    // entries before numbered ones, each group sorted, as Windows and Explorer walk them.
    std::vector<Resource> resources;
};

constexpr std::uint16_t subsystemWindowsGui = 2;

Executable readExecutable(const std::filesystem::path &path);
