// Run under the regional settings of the environment (LC_ALL, LC_NUMERIC, LANG), as CMake's table
// gives them; the arguments are the decimal and grouping characters expected from them, as U+XXXX.
// The separators that reach the game are the ones that Qt's system locale takes from the
// environment. The clock in the status bar and the time in the box "Ende" must show them whole:
// no replacement character, no cut-off bytes, every character drawn from the font.
#include "modal_box_closer.h"
#include "reliability_main.h"

#include "box_presenter.h"
#include "main_form.h"
#include "playfield_image.h"
#include "watched_game.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>
#include <QRegularExpression>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace
{

QString fromCodePoint(const std::string &written) // "U+202F"
{
    const char32_t codePoint = static_cast<char32_t>(std::stoul(written.substr(2), nullptr, 16));
    return QString::fromUcs4(&codePoint, 1);
}

// Every character is a valid one the font can draw.
void expectShownWhole(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\n')
            continue;
        EXPECT_NE(c, U'\uFFFD') << text.toStdString();
        EXPECT_TRUE(metrics.inFontUcs4(c))
            << "U+" << std::hex << static_cast<unsigned>(c) << " in " << text.toStdString();
    }
}

// The seconds that a clock text shows, read with the expected separators and nothing else: the
// grouping character between groups of three digits, the decimal character before two digits. None
// when the text has another shape.
std::optional<double> shownSeconds(const QString &text, const QString &decimal, const QString &grouping)
{
    const QRegularExpression shape(
        QStringLiteral("^(\\d{1,3}(?:%1\\d{3})*)%2(\\d\\d) Sekunden$")
            .arg(QRegularExpression::escape(grouping), QRegularExpression::escape(decimal)));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(1);
    whole.remove(grouping);
    return whole.toLongLong() + match.captured(2).toInt() / 100.0;
}

TEST(RegionalSettings, clockAndBoxShowTheLocaleSeparatorsWhole)
{
    ASSERT_EQ(testArguments.size(), 2u) << "usage: tst_regional_settings U+DECIMAL U+GROUPING";
    const QString decimal = fromCodePoint(testArguments[0]);
    const QString grouping = fromCodePoint(testArguments[1]);

    ModalBoxCloser boxes;
    WatchedGame game;
    ModalBox modalBox;
    TForm1 form(game, modalBox);
    GameState &gameState = game.state;
    Services &services = *game.services;
    const QLabel &clockPanel = *form.StatusBar1->findChild<QLabel *>();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const RegionalSeparators read = services.regionalSeparators();
    EXPECT_EQ(QString::fromStdString(read.decimal), decimal);
    EXPECT_EQ(QString::fromStdString(read.grouping), grouping);

    for (TBlock &block : gameState.blocks)
        block.Pos = {200, 200};
    QTest::mouseClick(form.img, Qt::RightButton, {}, QPoint(150, 150));
    // The clock after 1.3 s, and after 1234.57 s, where the number needs the grouping character: each
    // reading lies between the time when the clock was set back and the time it is read.
    for (const std::uint32_t milliseconds : {1300u, 1234567u}) {
        const std::uint32_t setBack = services.getTickCount();
        gameState.startTick = setBack - milliseconds;
        ASSERT_TRUE(QTest::qWaitFor([&] { return gameState.elapsed * 1000 >= milliseconds; }, 3000));
        const QString status = clockPanel.text();
        const double readAt = (services.getTickCount() - gameState.startTick) / 1000.0;
        const std::optional<double> shown = shownSeconds(status, decimal, grouping);
        ASSERT_TRUE(shown) << status.toStdString();
        EXPECT_GE(*shown, milliseconds / 1000.0 - 0.005) << status.toStdString();
        EXPECT_LE(*shown, readAt + 0.005) << status.toStdString();
        expectShownWhole(status, clockPanel.font());
    }

    // Over the square, so that its next step, whichever way, ends on it. The box shows the time of
    // the touch.
    gameState.blocks[0].Pos = {SquareSize / 2, SquareSize / 2};
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count(QStringLiteral("Ende")) == 1; }, 3000));
    const double touchedBy = (services.getTickCount() - gameState.startTick) / 1000.0;
    const SeenBox &box = boxes.seen().back();
    const QString firstLine
        = QStringLiteral("Schade, Du hast ein blaues Rechteck ber\u00fchrt.\nDeine Zeit: ");
    ASSERT_TRUE(box.text.startsWith(firstLine)) << box.text.toStdString();
    const QString boxTime = box.text.mid(firstLine.size());
    const std::optional<double> shown = shownSeconds(boxTime, decimal, grouping);
    ASSERT_TRUE(shown) << box.text.toStdString();
    EXPECT_GE(*shown, 1234.567 - 0.005) << box.text.toStdString();
    EXPECT_LE(*shown, touchedBy + 0.005) << box.text.toStdString();
    expectShownWhole(box.text, box.font);
    form.mover->stop();
}

} // namespace
