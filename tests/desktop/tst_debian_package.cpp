// CPack makes a Debian package of the game with its desktop files and the libraries it needs.
#include "child_process.h"
#include "desktop_test_setup.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Packs the existing build tree, then asks dpkg-deb for the control fields and the file list.
// ASSERT guards the steps that later ones depend on; EXPECT lets the remaining checks run after a
// failure.
TEST(DebianPackage, HoldsTheGameAndItsDesktopFilesAndNamesItsLibraries)
{
    // Keeps the package out of the build tree and is deleted when the test ends.
    const QTemporaryDir out;
    const CommandResult cpack = runCommand({QUADERFLUCHT_CPACK, "-G", "DEB", "--config",
        QUADERFLUCHT_BUILD_DIR "/CPackConfig.cmake", "-B", out.path()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.output.toStdString();

    // Stays empty if CPack reports success without leaving a .deb, which the assertion after the
    // loop catches.
    fs::path package;
    for (const fs::directory_entry &entry : fs::directory_iterator(out.path().toStdString())) {
        if (entry.path().extension() == ".deb")
            package = entry.path();
    }
    ASSERT_FALSE(package.empty()) << cpack.output.toStdString();

    // Returns one control field as printed, with its line break, hence the "\n" in the expected
    // values. The lambda uses EXPECT because ASSERT returns without a value and would not compile
    // in a function that returns a string.
    const auto field = [&](const std::string &name) {
        const CommandResult result = runCommand({QUADERFLUCHT_DPKG_DEB, "--field",
            QString::fromStdString(package.string()), QString::fromStdString(name)});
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

    const CommandResult contents
        = runCommand({QUADERFLUCHT_DPKG_DEB, "--contents", QString::fromStdString(package.string())});
    ASSERT_EQ(contents.exitCode, 0) << contents.output.toStdString();
    // In the listing the path comes last on its line. Searching for it between a space and a line
    // break matches the whole path, so "./usr/bin/quaderflucht" is not satisfied by a longer name
    // that begins the same way.
    const std::string appId = QUADERFLUCHT_APP_ID;
    for (const std::string &path :
        {std::string("./usr/bin/quaderflucht"), "./usr/share/applications/" + appId + ".desktop",
            "./usr/share/metainfo/" + appId + ".metainfo.xml",
            std::string("./usr/share/icons/hicolor/48x48/apps/quaderflucht.png"),
            std::string("./usr/share/icons/hicolor/scalable/apps/quaderflucht.svg")})
        EXPECT_NE(contents.output.toStdString().find(" " + path + "\n"), std::string::npos) << path;
}

} // namespace
