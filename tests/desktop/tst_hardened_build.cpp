// The Linux build compiles every source with Debian's hardening flags (cmake/hardening.cmake). The
// package's test reads the linked game with hardening-check; what that cannot see in this game is
// whether its C library calls were fortified, so the compile commands say it here.
#include "desktop_test_setup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

using namespace Qt::StringLiterals;

TEST(HardenedBuild, EverySourceCompilesWithDebiansFlags)
{
    if (!QUADERFLUCHT_HARDENED)
        GTEST_SKIP() << "the sanitizers' build goes without Debian's flags";
    QFile file(QStringLiteral(QUADERFLUCHT_BUILD_DIR "/compile_commands.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray commands = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_FALSE(commands.isEmpty());
    // Fortifying works only in optimised code, which every Linux build type but Debug is.
    const QRegularExpression required[] = {QRegularExpression(u" -fstack-protector-strong "_s),
        QRegularExpression(u" -D_FORTIFY_SOURCE=2 "_s), QRegularExpression(u" -O[123s] "_s),
        QRegularExpression(u" -Werror=format-security "_s), QRegularExpression(u" -fPI[EC] "_s)};
    for (const QJsonValue &entry : commands) {
        const QString command = entry.toObject().value(u"command"_s).toString();
        SCOPED_TRACE(entry.toObject().value(u"file"_s).toString().toStdString());
        for (const QRegularExpression &flag : required)
            EXPECT_TRUE(flag.match(command).hasMatch()) << flag.pattern().toStdString();
    }
}

} // namespace
