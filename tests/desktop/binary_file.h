/*
 * Loads a whole file as bytes, throwing if it cannot be opened.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

inline std::vector<std::uint8_t> readBinaryFile(const std::filesystem::path &path)
{
    /* Text mode would translate line ends on Windows. */
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
