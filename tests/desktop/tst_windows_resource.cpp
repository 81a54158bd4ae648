// The Windows resources: the icon MAINICON and the German version record, read back from the
// resource script as the MinGW resource compiler compiles it and, when the Windows release has been
// built (tools/windows-build), from the game's executable itself.
#include "desktop_test_setup.h"
#include "icon_directory.h"
#include "little_endian.h"
#include "portable_executable.h"
#include "run_command.h"
#include "temporary_directory.h"
#include "windows_resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace
{

constexpr std::uint16_t languageGerman = 0x0407; // 1031
constexpr std::uint16_t codePageWestern = 1252;

struct ReadResources {
    std::string failure; // why there are none, if so
    std::vector<Resource> resources;
};

// The script, compiled once per test process. The resource compiler hands the script to a C
// preprocessor; the project's own compiler serves, so no MinGW compiler is needed.
const ReadResources &compiledScript()
{
    static const ReadResources compiled = [] {
        ReadResources result;
        if (!programFound(QUADERFLUCHT_WINDRES)) {
            result.failure = "x86_64-w64-mingw32-windres is missing (package binutils-mingw-w64-x86-64)";
            return result;
        }
        const TemporaryDirectory dir;
        const std::filesystem::path res = dir.path() / "quaderflucht.res";
        const CommandResult compiler
            = runCommand({QUADERFLUCHT_WINDRES, "--preprocessor=" QUADERFLUCHT_CXX_COMPILER,
                "--preprocessor-arg=-E", "--preprocessor-arg=-xc", "--preprocessor-arg=-DRC_INVOKED",
                "--input-format=rc", "--output-format=res", QUADERFLUCHT_RC_FILE, res.string()});
        if (compiler.exitCode != 0)
            result.failure = compiler.output;
        else
            result.resources = readResourceFile(res);
        return result;
    }();
    return compiled;
}

#ifdef QUADERFLUCHT_WINDOWS_EXE
const Executable &builtExecutable()
{
    static const Executable executable = readExecutable(QUADERFLUCHT_WINDOWS_EXE);
    return executable;
}
#endif

enum class Source { Script, Executable };

class WindowsResources : public testing::TestWithParam<Source>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Source::Script) {
            ASSERT_EQ(compiledScript().failure, "");
            m_resources = &compiledScript().resources;
        } else {
#ifdef QUADERFLUCHT_WINDOWS_EXE
            m_resources = &builtExecutable().resources;
#endif
        }
        ASSERT_NE(m_resources, nullptr);
    }

    const Resource *find(std::uint16_t type, auto matchesName) const
    {
        const auto it = std::find_if(m_resources->begin(), m_resources->end(), [&](const Resource &resource) {
            return !resource.type.isName && resource.type.ordinal == type && matchesName(resource.name);
        });
        return it == m_resources->end() ? nullptr : &*it;
    }

    const std::vector<Resource> *m_resources = nullptr;
};

TEST_P(WindowsResources, MainIconIsGermanWithThe16_32And48PixelImagesAt32Bits)
{
    const Resource *group = find(
        resourceTypeGroupIcon, [](const ResourceId &name) { return name.isName && name.name == "MAINICON"; });
    ASSERT_NE(group, nullptr) << "no icon group named MAINICON";
    EXPECT_EQ(group->language, languageGerman);

    const std::vector<IconEntry> entries = readIconDirectory(group->data, IconDirectoryKind::Group);
    ASSERT_EQ(entries.size(), 3u);
    const int sizes[] = {16, 32, 48};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        EXPECT_EQ(entries[i].width, sizes[i]);
        EXPECT_EQ(entries[i].height, sizes[i]);
        EXPECT_EQ(entries[i].bitCount, 32);

        // Each entry names an icon image resource of the same language that holds its bitmap.
        const Resource *image = find(resourceTypeIcon,
            [&](const ResourceId &name) { return !name.isName && name.ordinal == entries[i].offsetOrId; });
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->language, languageGerman);
        EXPECT_EQ(image->data.size(), entries[i].byteCount);
        EXPECT_EQ(readU32(image->data, 0), 40u) << "not a bitmap image";
        EXPECT_EQ(readU16(image->data, 14), 32);
    }
}

TEST_P(WindowsResources, VersionRecordIsGermanWithTheFileAndProductVersions)
{
    const Resource *version
        = find(resourceTypeVersion, [](const ResourceId &name) { return !name.isName && name.ordinal == 1; });
    ASSERT_NE(version, nullptr) << "no version record";
    EXPECT_EQ(version->language, languageGerman);

    const VersionBlock record = readVersionRecord(version->data);
    EXPECT_EQ(record.key, "VS_VERSION_INFO");
    const FixedVersions fixed = readFixedVersions(record);
    EXPECT_EQ(fixed.file, (std::array<int, 4> {1, 1, 0, 38}));
    EXPECT_EQ(fixed.product, (std::array<int, 4> {1, 0, 0, 0}));

    // The texts stand in the table of German in code page 1252 (0x04E4).
    const VersionBlock &strings = record.child("StringFileInfo").child("040704E4");
    EXPECT_EQ(strings.child("FileDescription").text, "Quaderflucht");
    EXPECT_EQ(strings.child("ProductName").text, "Quaderflucht");
    EXPECT_EQ(strings.child("FileVersion").text, "1.1.0.38");
    EXPECT_EQ(strings.child("ProductVersion").text, "1.0.0.0");

    // The translation list: language and code page, two 16-bit numbers.
    const VersionBlock &translation = record.child("VarFileInfo").child("Translation");
    ASSERT_EQ(translation.value.size(), 4u);
    EXPECT_EQ(readU16(translation.value, 0), languageGerman);
    EXPECT_EQ(readU16(translation.value, 2), codePageWestern);
}

// Explorer and the task bar show the first icon group of an executable: it must be MAINICON.
TEST_P(WindowsResources, MainIconIsTheFirstIconGroup)
{
    const Resource *first = find(resourceTypeGroupIcon, [](const ResourceId &) { return true; });
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->name.isName && first->name.name == "MAINICON");
}

std::vector<Source> sources()
{
#ifdef QUADERFLUCHT_WINDOWS_EXE
    return {Source::Script, Source::Executable};
#else
    return {Source::Script};
#endif
}

INSTANTIATE_TEST_SUITE_P(
    , WindowsResources, testing::ValuesIn(sources()), [](const testing::TestParamInfo<Source> &info) {
        return info.param == Source::Script ? std::string("Script") : std::string("Executable");
    });

#ifdef QUADERFLUCHT_WINDOWS_EXE
// A graphical program: Windows opens no console window beside the game.
TEST(WindowsExecutable, IsAGraphicalProgram)
{
    EXPECT_EQ(builtExecutable().subsystem, subsystemWindowsGui);
}
#endif

} // namespace
