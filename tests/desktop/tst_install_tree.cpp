// `cmake --install` under a fresh prefix puts the game and its desktop files where desktops look
// for them, and the desktop entry and the AppStream metadata pass their validators.
#include "child_process.h"
#include "desktop_test_setup.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Names both the desktop entry and the metadata file, and is the id expected inside the metadata.
const std::string appId = QUADERFLUCHT_APP_ID;
const int iconSizes[] = {16, 32, 48, 64, 128, 256};

// One installation serves the whole suite. The tests only read the tree, so their order does not
// matter.
class InstallTree : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The directory has to exist before the install, which takes its path as the prefix.
        s_prefix = std::make_unique<QTemporaryDir>();
        // The result is only stored here; SetUp judges it before each test.
        s_install = runCommand(
            {QUADERFLUCHT_CMAKE, "--install", QUADERFLUCHT_BUILD_DIR, "--prefix", s_prefix->path()});
    }
    // Destroying the QTemporaryDir deletes the installed tree with it.
    static void TearDownTestSuite() { s_prefix.reset(); }

    // A fatal failure here keeps GoogleTest from running the test's body, so a failed install
    // shows its own output instead of a row of missing files.
    void SetUp() override { ASSERT_EQ(s_install.exitCode, 0) << s_install.output.toStdString(); }

    // `relative` must not start with a slash: joining an absolute path would drop the prefix and
    // look at the real system. It works only while s_prefix is set, between the suite's set-up and
    // tear-down.
    static fs::path installed(const std::string &relative)
    {
        return s_prefix->path().toStdString() / fs::path(relative);
    }
    static fs::path desktopEntry() { return installed("share/applications/" + appId + ".desktop"); }
    static fs::path metainfo() { return installed("share/metainfo/" + appId + ".metainfo.xml"); }

    static inline std::unique_ptr<QTemporaryDir> s_prefix;
    static inline CommandResult s_install;
};

TEST_F(InstallTree, HasEveryFileWhereDesktopsLookForIt)
{
    std::vector<std::string> expected = {
        "bin/quaderflucht",
        "share/applications/" + appId + ".desktop",
        "share/metainfo/" + appId + ".metainfo.xml",
        "share/icons/hicolor/scalable/apps/quaderflucht.svg",
        "share/man/man6/quaderflucht.6.gz",
    };
    for (int size : iconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("share/icons/hicolor/" + folder + "/apps/quaderflucht.png");
    }
    // A missing file does not end the loop, so one run names all that are absent.
    for (const std::string &relative : expected)
        EXPECT_TRUE(fs::is_regular_file(installed(relative))) << relative;

    const fs::perms game = fs::status(installed("bin/quaderflucht")).permissions();
    EXPECT_NE(game & fs::perms::others_exec, fs::perms::none) << "the game is not executable for everyone";
    // /usr/games and Debian's copyright and changelog belong to the Debian package alone.
    EXPECT_FALSE(fs::exists(installed("games")));
    EXPECT_FALSE(fs::exists(installed("share/doc")));
}

TEST_F(InstallTree, ManualPageReadsCleanlyWithItsSections)
{
    // As lintian reads a manual page: groff's warnings on, the page's own encoding.
    const QString page = QString::fromStdString(installed("share/man/man6/quaderflucht.6.gz").string());
    // The shell gets the man program as $0 and the page as $1, so neither needs quoting in the
    // script. The order of the redirections matters: standard error goes to the captured output
    // first, then the formatted page is discarded. The other way round, the warnings would be lost
    // too.
    const CommandResult warnings = runCommand({"sh", "-c",
        "\"$0\" --warnings -E UTF-8 -l -Tutf8 -Z \"$1\" 2>&1 >/dev/null", QUADERFLUCHT_MAN, page});
    EXPECT_EQ(warnings.exitCode, 0);
    EXPECT_EQ(warnings.output.toStdString(), "");

    // The fixed width makes the text independent of the terminal. Without justification and
    // hyphenation no padding or split word gets into the phrases searched below, and the separate
    // channels keep messages out of the page.
    const CommandResult shown = runCommand({"env", "MANWIDTH=80", QUADERFLUCHT_MAN, "--no-justification",
                                               "--no-hyphenation", "-E", "UTF-8", "-l", page},
        QProcess::SeparateChannels);
    ASSERT_EQ(shown.exitCode, 0);
    // The added newline lets a heading on the very first line match as well.
    const std::string text = "\n" + shown.output.toStdString();
    // A newline on both sides demands a heading alone on its line and not indented; the word
    // within a sentence does not count.
    for (const std::string section :
        {"NAME", "SYNOPSIS", "DESCRIPTION", "HOW TO PLAY", "OPTIONS", "EXIT STATUS"})
        EXPECT_NE(text.find("\n" + section + "\n"), std::string::npos) << section;
    EXPECT_NE(text.find("quaderflucht - "), std::string::npos) << text;
    EXPECT_NE(text.find("Schade, Du hast ein blaues Rechteck berührt."), std::string::npos) << text;
}

TEST_F(InstallTree, HicolorIconsHaveTheSizeOfTheirFolderAndAlpha)
{
    for (int size : iconSizes) {
        SCOPED_TRACE(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(QString::fromStdString(
            installed("share/icons/hicolor/" + folder + "/apps/quaderflucht.png").string()));
        // Ends the test at the first unreadable image, as its size and alpha would mean nothing.
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
        EXPECT_TRUE(icon.hasAlphaChannel());
    }
}

TEST_F(InstallTree, DesktopEntryPassesItsValidator)
{
    const CommandResult result
        = runCommand({QUADERFLUCHT_DESKTOP_FILE_VALIDATE, QString::fromStdString(desktopEntry().string())});
    EXPECT_EQ(result.exitCode, 0);
    // Warnings and hints leave the exit code at 0; the entry should draw none.
    EXPECT_EQ(result.output.toStdString(), "");
}

// The keys of the entry's main group.
std::map<std::string, std::string> readDesktopEntry(const fs::path &path)
{
    std::map<std::string, std::string> keys;
    std::ifstream in(path);
    // Lines before the first group header are skipped.
    bool inMainGroup = false;
    // Splits at the first equals sign, so a value may contain more of them: "Comment[de]=a=b"
    // gives the key "Comment[de]" and the value "a=b". Nothing is trimmed, and a repeated key
    // keeps its last value. A file that cannot be opened gives an empty map.
    for (std::string line; std::getline(in, line);) {
        // Each header switches the state, so a key of a later group cannot overwrite one of the
        // main group.
        if (line.starts_with("["))
            inMainGroup = line == "[Desktop Entry]";
        else if (const auto equals = line.find('='); inMainGroup && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

TEST_F(InstallTree, DesktopEntryStartsTheInstalledGameUnderItsIconInTheGamesMenu)
{
    // Not const, because operator[] inserts an empty string for a missing key; the comparison then
    // fails and shows "".
    auto keys = readDesktopEntry(desktopEntry());
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Quaderflucht");
    EXPECT_EQ(keys["Comment[de]"], "Weiche den blauen Rechtecken aus");
    EXPECT_EQ(keys["Categories"], "Game;ArcadeGame;");
    EXPECT_EQ(keys["Terminal"], "false");

    // Exec and Icon are bare names: the game is found on the path, the icon in the theme.
    EXPECT_EQ(keys["Exec"], "quaderflucht");
    // Uses the value read from the entry, so the entry and the installed file name must agree.
    EXPECT_TRUE(fs::is_regular_file(installed("bin/" + keys["Exec"])));
    EXPECT_EQ(keys["Icon"], "quaderflucht");
    EXPECT_TRUE(fs::is_regular_file(installed("share/icons/hicolor/48x48/apps/" + keys["Icon"] + ".png")));
    EXPECT_TRUE(fs::is_regular_file(installed("share/icons/hicolor/scalable/apps/" + keys["Icon"] + ".svg")));
}

TEST_F(InstallTree, MetainfoPassesItsValidator)
{
    // Without colour no escape sequence can stand before the "W: " and "I: " searched for below;
    // without the network the result does not depend on a connection.
    const CommandResult result = runCommand({QUADERFLUCHT_APPSTREAMCLI, "validate", "--no-net", "--no-color",
        QString::fromStdString(metainfo().string())});
    const std::string output = result.output.toStdString();
    EXPECT_EQ(result.exitCode, 0) << output;
    // Errors fail the validation; warnings and infos should not be there either.
    const std::string lines = "\n" + output;
    // Matches only at the start of a line; the newline put before the output covers its first
    // line.
    EXPECT_EQ(lines.find("\nW: "), std::string::npos) << output;
    EXPECT_EQ(lines.find("\nI: "), std::string::npos) << output;

    // The stricter of the two: it asks for a home page, among other things.
    const CommandResult strict = runCommand(
        {QUADERFLUCHT_APPSTREAM_UTIL, "validate", "--nonet", QString::fromStdString(metainfo().string())},
        QProcess::SeparateChannels);
    EXPECT_EQ(strict.exitCode, 0) << strict.output.toStdString();
    // The tool repeats the path it was given, so the expected line is built from the same path.
    EXPECT_EQ(strict.output.toStdString(), metainfo().string() + ": OK\n");
}

TEST_F(InstallTree, MetainfoNamesTheDesktopEntryTheGameAndThisRelease)
{
    QFile file(QString::fromStdString(metainfo().string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<std::string, std::string> found;
    std::string releaseVersion;
    std::string contentRating;
    // atEnd() is also true after a parse error, so malformed XML ends the loop, and values not yet
    // read stay empty and fail below.
    for (QXmlStreamReader xml(&file); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const std::string element = xml.name().toString().toStdString();
        if (element == "release") {
            // The version is an attribute of the element, unlike the texts collected in `found`.
            releaseVersion = xml.attributes().value("version").toString().toStdString();
        } else if (element == "content_rating") {
            contentRating = xml.attributes().value("type").toString().toStdString();
        } else if (element == "id" || element == "launchable" || element == "binary"
            || element == "metadata_license") {
            // Reads on to the element's end tag, so the loop continues behind it.
            found[element] = xml.readElementText().toStdString();
        }
    }
    EXPECT_EQ(found["id"], appId);
    EXPECT_EQ(found["launchable"], appId + ".desktop");
    EXPECT_TRUE(fs::is_regular_file(installed("share/applications/" + found["launchable"])));
    EXPECT_EQ(found["binary"], "quaderflucht");
    EXPECT_EQ(found["metadata_license"], "CC0-1.0");
    EXPECT_EQ(contentRating, "oars-1.1");
    // The release shown to users is the game's version.
    EXPECT_EQ(releaseVersion, "1.1.0.38");
    // The literal above and the project's version must both match, so a new release changes the
    // metadata, the project and this test together.
    EXPECT_EQ(releaseVersion, QUADERFLUCHT_PROJECT_VERSION);
}

} // namespace
