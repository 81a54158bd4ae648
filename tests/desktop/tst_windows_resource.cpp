// The Windows resources: the icon MAINICON and the German version record, as the MinGW resource
// compiler prints them back as a resource script, from the compiled script and, when the Windows
// release has been built (tools/windows-build), from the game's executable itself.
#include "child_process.h"
#include "desktop_test_setup.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using namespace Qt::StringLiterals;

struct PrintedResources {
    QString failure; // why there are none, if so
    QString script;
};

// The resources of a .res or .exe file as windres prints them: a resource script.
PrintedResources printedResources(const QString &input)
{
    const CommandResult printed = runCommand(
        {QUADERFLUCHT_WINDRES, u"--input="_s + input, u"--output-format=rc"_s}, QProcess::SeparateChannels);
    if (printed.exitCode != 0)
        return {u"windres cannot read "_s + input, {}};
    return {{}, QString::fromUtf8(printed.output)};
}

// The script, compiled once per test process. The resource compiler hands the script to a C
// preprocessor; the project's own compiler serves, so no MinGW compiler is needed.
const PrintedResources &compiledScript()
{
    static const PrintedResources compiled = [] {
        const QTemporaryDir dir;
        const QString res = dir.filePath(u"quaderflucht.res"_s);
        const CommandResult compiler
            = runCommand({QUADERFLUCHT_WINDRES, u"--preprocessor=" QUADERFLUCHT_CXX_COMPILER ""_s,
                u"--preprocessor-arg=-E"_s, u"--preprocessor-arg=-xc"_s, u"--preprocessor-arg=-DRC_INVOKED"_s,
                u"--input-format=rc"_s, u"--output-format=res"_s, QUADERFLUCHT_RC_FILE, res});
        if (compiler.exitCode != 0)
            return PrintedResources {QString::fromUtf8(compiler.output), {}};
        return printedResources(res);
    }();
    return compiled;
}

#ifdef QUADERFLUCHT_WINDOWS_EXE
const PrintedResources &builtExecutable()
{
    static const PrintedResources executable = printedResources(QUADERFLUCHT_WINDOWS_EXE);
    return executable;
}
#endif

// Each match of `pattern` in `text`, as the list of its captured parts, in UTF-8 so that a failing
// test shows them as text.
using Captures = std::vector<std::string>;
std::vector<Captures> matches(const QString &text, const QString &pattern)
{
    std::vector<Captures> found;
    for (const QRegularExpressionMatch &match :
        QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text)) {
        Captures captures;
        for (const QString &captured : match.capturedTexts().mid(1))
            captures.push_back(captured.toStdString());
        found.push_back(captures);
    }
    return found;
}

enum class Source { Script, Executable };

void PrintTo(Source source, std::ostream *out)
{
    *out << (source == Source::Script ? "the compiled script" : "the executable");
}

class WindowsResources : public testing::TestWithParam<Source>
{
protected:
    void SetUp() override
    {
#ifdef QUADERFLUCHT_WINDOWS_EXE
        const PrintedResources &read = GetParam() == Source::Script ? compiledScript() : builtExecutable();
#else
        const PrintedResources &read = compiledScript();
#endif
        ASSERT_EQ(read.failure.toStdString(), "");
        m_script = read.script;
    }

    QString m_script;
};

// Every resource is German (Germany), language 0x0407: the script names the language once, before
// the first resource, and again wherever it changes.
TEST_P(WindowsResources, AreAllGerman)
{
    const std::vector<Captures> languages = matches(m_script, uR"(^LANGUAGE (\d+), (\d+)$)"_s);
    ASSERT_FALSE(languages.empty()) << "no language: the resources are language-neutral";
    for (const Captures &language : languages)
        EXPECT_EQ(language, (Captures {"7", "1"}));
}

TEST_P(WindowsResources, MainIconHoldsThe16_32And48PixelImagesAt32Bits)
{
    // The group lists its images as "width height colours 0" (in octal), planes, bits per pixel,
    // bytes, id.
    const std::vector<Captures> group
        = matches(m_script, uR"(^"MAINICON" 14 [^\n]*\nBEGIN\n((?:.*\n)*?)END$)"_s);
    ASSERT_EQ(group.size(), 1u) << "no icon group named MAINICON";
    const std::vector<Captures> images
        = matches(QString::fromStdString(group[0][0]), uR"("\\(\d+)\\(\d+)\\000\\000", 1, (\d+),)"_s);
    const std::vector<Captures> expected = {{"020", "020", "32"}, {"040", "040", "32"}, {"060", "060", "32"}};
    EXPECT_EQ(images, expected);
}

// Explorer and the task bar show the first icon group of an executable: it must be MAINICON.
TEST_P(WindowsResources, MainIconIsTheFirstIconGroup)
{
    const std::vector<Captures> groups = matches(m_script, uR"(^(\S+) 14 /\* RT_GROUP_ICON \*/)"_s);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0][0], "\"MAINICON\"");
}

TEST_P(WindowsResources, VersionRecordHasTheFileAndProductVersionsAndGermanTexts)
{
    const std::vector<Captures> records = matches(m_script, uR"(^1 VERSIONINFO\n((?:.*\n)*?)END$)"_s);
    ASSERT_EQ(records.size(), 1u) << "no version record";
    QStringList lines = QString::fromStdString(records[0][0]).split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    // The texts stand in the table of German in code page 1252 (0x04E4), which the translation
    // list names too.
    for (const QString &expected : {u"FILEVERSION 1, 1, 0, 38"_s, u"PRODUCTVERSION 1, 0, 0, 0"_s,
             u"BLOCK \"040704E4\""_s, u"VALUE \"FileDescription\", \"Quaderflucht\""_s,
             u"VALUE \"ProductName\", \"Quaderflucht\""_s, u"VALUE \"FileVersion\", \"1.1.0.38\""_s,
             u"VALUE \"ProductVersion\", \"1.0.0.0\""_s, u"VALUE \"Translation\", 0x407, 1252"_s})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " is not in\n" << records[0][0];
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
    const CommandResult headers = runCommand({QUADERFLUCHT_OBJDUMP, u"-p"_s, QUADERFLUCHT_WINDOWS_EXE});
    ASSERT_EQ(headers.exitCode, 0) << headers.output.toStdString();
    const std::vector<Captures> subsystem
        = matches(QString::fromUtf8(headers.output), uR"(^Subsystem\s+([0-9a-f]+)\s+(.*)$)"_s);
    ASSERT_EQ(subsystem.size(), 1u);
    EXPECT_EQ(subsystem[0], (Captures {"00000002", "(Windows GUI)"}));
}
#endif

} // namespace
