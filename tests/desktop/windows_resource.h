#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The resources of a compiled Windows resource file (.res), read back so that tests can check
// what an executable built from it would carry.

// Standard resource types, by their ordinal.
constexpr std::uint16_t resourceTypeIcon = 3;
constexpr std::uint16_t resourceTypeGroupIcon = 14;
constexpr std::uint16_t resourceTypeVersion = 16;

// A type or name is either a number or a text; texts are given in UTF-8.
struct ResourceId {
    std::uint16_t ordinal = 0;
    std::string name;
    bool isName = false;
};

struct Resource {
    ResourceId type;
    ResourceId name;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

std::vector<Resource> readResourceFile(const std::filesystem::path &path);

// One block of a version record: its key, its value and the blocks it holds.
struct VersionBlock {
    std::string key;
    bool isText = false;
    std::string text; // the value of a text block, without its terminating zero
    std::vector<std::uint8_t> value; // the value of a binary block
    std::vector<VersionBlock> children;

    // The child with this key; throws when there is none.
    const VersionBlock &child(const std::string &childKey) const;
};

VersionBlock readVersionRecord(const std::vector<std::uint8_t> &data);

// The numeric versions of the record's fixed part, as four parts each.
struct FixedVersions {
    std::array<int, 4> file {};
    std::array<int, 4> product {};
};

FixedVersions readFixedVersions(const VersionBlock &record);
