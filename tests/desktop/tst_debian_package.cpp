// CPack makes a Debian package of the game with its desktop files and the libraries it needs, laid
// out as Debian lays out its games, and Debian's own checkers pass it.
#include "child_process.h"
#include "desktop_test_setup.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const std::string appId = QUADERFLUCHT_APP_ID;

std::string readFile(const fs::path &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// One package for all cases: packed once, and unpacked as dpkg would install it.
class DebianPackage : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_out = std::make_unique<QTemporaryDir>();
        s_cpack = runCommand({QUADERFLUCHT_CPACK, "-G", "DEB", "--config",
            QUADERFLUCHT_BUILD_DIR "/CPackConfig.cmake", "-B", s_out->path() + "/packed"});
        for (const fs::directory_entry &entry :
            fs::directory_iterator(s_out->path().toStdString() + "/packed")) {
            if (entry.path().extension() == ".deb")
                s_package = entry.path().string();
        }
        if (!s_package.empty())
            s_unpack = runCommand({QUADERFLUCHT_DPKG_DEB, "--extract", package(), root()});
    }
    static void TearDownTestSuite() { s_out.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_cpack.exitCode, 0) << s_cpack.output.toStdString();
        ASSERT_FALSE(s_package.empty()) << s_cpack.output.toStdString();
        ASSERT_EQ(s_unpack.exitCode, 0) << s_unpack.output.toStdString();
    }

    static QString package() { return QString::fromStdString(s_package); }
    static QString root() { return s_out->path() + "/root"; }
    static fs::path unpacked(const std::string &path) { return root().toStdString() / fs::path(path); }

    static inline std::unique_ptr<QTemporaryDir> s_out;
    static inline CommandResult s_cpack;
    static inline CommandResult s_unpack;
    static inline std::string s_package;
};

TEST_F(DebianPackage, HoldsTheGameAndItsDesktopFilesAndNamesItsLibraries)
{
    const auto field = [&](const std::string &name) {
        const CommandResult result
            = runCommand({QUADERFLUCHT_DPKG_DEB, "--field", package(), QString::fromStdString(name)});
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        return result.output.toStdString();
    };
    EXPECT_EQ(field("Package"), "quaderflucht\n");
    EXPECT_EQ(field("Version"), QUADERFLUCHT_PROJECT_VERSION "\n");
    EXPECT_EQ(field("Section"), "games\n");
    // Worked out from the libraries the game links.
    EXPECT_NE(field("Depends").find("libqt6widgets6"), std::string::npos);
    // Installing the package brings Qt's Wayland plugin along on a default apt set-up.
    EXPECT_EQ(field("Recommends"), "qt6-wayland\n");

    // Debian keeps its games in /usr/games (Policy 11.11), and every package's licence and
    // changelog in its documentation folder.
    for (const std::string &path : {std::string("usr/games/quaderflucht"),
             "usr/share/applications/" + appId + ".desktop", "usr/share/metainfo/" + appId + ".metainfo.xml",
             std::string("usr/share/icons/hicolor/48x48/apps/quaderflucht.png"),
             std::string("usr/share/icons/hicolor/scalable/apps/quaderflucht.svg"),
             std::string("usr/share/man/man6/quaderflucht.6.gz"),
             std::string("usr/share/doc/quaderflucht/copyright"),
             std::string("usr/share/doc/quaderflucht/changelog.gz")})
        EXPECT_TRUE(fs::is_regular_file(unpacked(path))) << path;
    EXPECT_FALSE(fs::exists(unpacked("usr/bin"))) << "the game is in the package twice";
}

TEST_F(DebianPackage, MenuEntryFindsTheGameOnDebiansDefaultPath)
{
    // The desktop starts Exec through the session's path; Debian's default one for users
    // (/etc/login.defs, /etc/profile) ends in the games' folders.
    const std::string debianUserPath[] = {"usr/local/bin", "usr/bin", "bin", "usr/local/games", "usr/games"};
    std::string exec;
    for (const std::string &line :
        lines(readFile(unpacked("usr/share/applications/" + appId + ".desktop")))) {
        if (line.starts_with("Exec="))
            exec = line.substr(5);
    }
    ASSERT_FALSE(exec.empty());
    fs::path found;
    for (const std::string &folder : debianUserPath) {
        if (fs::is_regular_file(unpacked(folder + "/" + exec))) {
            found = folder + "/" + exec;
            break;
        }
    }
    EXPECT_EQ(found, fs::path("usr/games/quaderflucht")) << "Exec=" << exec;
    const fs::perms game = fs::status(unpacked("usr/games/quaderflucht")).permissions();
    EXPECT_NE(game & fs::perms::others_exec, fs::perms::none) << "the game is not executable for everyone";
}

TEST_F(DebianPackage, CopyrightCarriesTheLicenceOfTheGame)
{
    // Debian's machine-readable format: the licence's text with its lines indented by one space and
    // its empty lines as " .". Unfolded, it is LICENSE's text from the grant of permission on.
    const std::string copyright = readFile(unpacked("usr/share/doc/quaderflucht/copyright"));
    EXPECT_TRUE(copyright.starts_with(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: 2026 The Quaderflucht developers\nLicense: Expat\n"),
        std::string::npos)
        << copyright;
    const std::string::size_type paragraph = copyright.rfind("\nLicense: Expat\n");
    ASSERT_NE(paragraph, std::string::npos) << copyright;
    std::string text;
    for (const std::string &line : lines(copyright.substr(paragraph + 16)))
        text += (line == " ." ? std::string() : line.substr(1)) + "\n";
    const std::string licence = readFile(QUADERFLUCHT_LICENSE_FILE);
    const std::string::size_type grant = licence.find("Permission is hereby granted");
    ASSERT_NE(grant, std::string::npos);
    EXPECT_EQ(text, licence.substr(grant));
}

TEST_F(DebianPackage, ChangelogNamesThisVersion)
{
    // lintian judges the changelog's form; its latest entry must be this package's version.
    const CommandResult parsed
        = runCommand({"sh", "-c", "gzip -dc \"$0\" | \"$1\" --file - --show-field Version",
                         QString::fromStdString(unpacked("usr/share/doc/quaderflucht/changelog.gz").string()),
                         QUADERFLUCHT_DPKG_PARSECHANGELOG},
            QProcess::SeparateChannels);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.output.toStdString(), QUADERFLUCHT_PROJECT_VERSION "\n");
}

struct AllowedTag {
    std::string tag;
    bool inHardenedBuild; // whether the tag is allowed in a hardened build too
    std::string reason;
};

TEST_F(DebianPackage, PassesLintian)
{
    // Every error and warning fails, and so does every informational, pedantic or experimental tag
    // not listed here with its reason.
    const AllowedTag allowed[] = {
        {"hardening-no-bindnow", false,
            "the sanitizers' build (preset asan) links without Debian's flags: the sanitizers' run-time "
            "does the checking there"},
    };
    const CommandResult lintian
        = runCommand({QUADERFLUCHT_LINTIAN, "--pedantic", "--display-info", "--display-experimental",
                         "--fail-on", "error,warning", package()},
            QProcess::SeparateChannels);
    const std::string output = lintian.output.toStdString();
    EXPECT_EQ(lintian.exitCode, 0) << output;
    for (const std::string &line : lines(output)) {
        SCOPED_TRACE(line);
        // "X: package: tag [where]"
        const std::string::size_type colon = line.find(": quaderflucht: ");
        ASSERT_EQ(colon, 1u) << "not a tag";
        const std::string severity = line.substr(0, 1);
        const std::string tag = line.substr(colon + 16, line.find(' ', colon + 16) - (colon + 16));
        EXPECT_NE(severity, "E");
        EXPECT_NE(severity, "W");
        const auto entry
            = std::find_if(std::begin(allowed), std::end(allowed), [&](const AllowedTag &candidate) {
                  return candidate.tag == tag && (candidate.inHardenedBuild || !QUADERFLUCHT_HARDENED);
              });
        if (entry == std::end(allowed))
            ADD_FAILURE() << "tag not allowed: " << tag;
        else
            std::cout << "allowed: " << tag << ": " << entry->reason << "\n";
    }
}

TEST_F(DebianPackage, GameIsHardenedAsDebiansPackagesAre)
{
    if (!QUADERFLUCHT_HARDENED)
        GTEST_SKIP() << "the sanitizers' build goes without Debian's flags";
    const CommandResult check
        = runCommand({QUADERFLUCHT_HARDENING_CHECK, "--verbose",
                         QString::fromStdString(unpacked("usr/games/quaderflucht").string())},
            QProcess::SeparateChannels);
    const std::string output = check.output.toStdString();
    std::map<std::string, std::string> readings;
    std::vector<std::string> unprotected;
    for (const std::string &line : lines(output)) {
        if (line.starts_with("\tunprotected: "))
            unprotected.push_back(line.substr(14));
        else if (const std::string::size_type colon = line.find(": ");
                 line.starts_with(" ") && colon != std::string::npos)
            readings[line.substr(1, colon - 1)] = line.substr(colon + 2);
    }
    EXPECT_EQ(readings["Position Independent Executable"], "yes") << output;
    EXPECT_EQ(readings["Stack protected"], "yes") << output;
    EXPECT_EQ(readings["Read-only relocations"], "yes") << output;
    EXPECT_EQ(readings["Immediate binding"], "yes") << output;
    // Fortified: each call whose buffer's size the compiler knows goes to the C library's checked
    // version. The game copies only into buffers sized at run time (strings, lists), where there is
    // nothing to check, so hardening-check finds only the plain copies and says no. That every
    // source is fortified, desktop.HardenedBuild.* reads in the compile commands.
    if (!readings["Fortify Source functions"].starts_with("yes")) {
        EXPECT_EQ(readings["Fortify Source functions"], "no, only unprotected functions found!") << output;
        for (const std::string &function : unprotected)
            EXPECT_TRUE(function == "memcpy" || function == "memmove" || function == "memset") << function;
    }
    // Debian 12's flags include neither: a probe of large stack frames and control-flow marks. The
    // game has no frame large enough to need a probe.
    EXPECT_EQ(readings["Stack clash protection"], "unknown, no -fstack-clash-protection instructions found")
        << output;
    EXPECT_EQ(readings["Control flow integrity"], "no, not found!") << output;
    EXPECT_EQ(readings.size(), 7u) << output;
}

} // namespace
