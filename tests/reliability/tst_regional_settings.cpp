// Run under the regional settings of the environment (LC_ALL, LC_NUMERIC, LANG), as CMake's table
// gives them; the arguments are the decimal and grouping characters expected from them, as U+XXXX.
// The separators that reach the game are the ones that Qt's system locale takes from the
// environment. The clock in the status bar and the time in the box "Ende" must show them whole:
// no replacement character, no cut-off bytes, every character drawn from the font.
#include "modal_box_closer.h"
#include "reliability_main.h"

#include "clock_panel.h"
#include "main_form.h"
#include "playfield_image.h"
#include "qt_services.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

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

TEST(RegionalSettings, clockAndBoxShowTheLocaleSeparatorsWhole)
{
    ASSERT_EQ(testArguments.size(), 2u) << "usage: tst_regional_settings U+DECIMAL U+GROUPING";
    const QString decimal = fromCodePoint(testArguments[0]);
    const QString grouping = fromCodePoint(testArguments[1]);

    ModalBoxCloser boxes;
    TForm1 form;
    GameState &gameState = form.gameState();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const RegionalSeparators read = form.services().regionalSeparators();
    EXPECT_EQ(QString::fromStdString(read.decimal), decimal);
    EXPECT_EQ(QString::fromStdString(read.grouping), grouping);

    // A round that has run for 1234.57 seconds and more: the number needs the grouping character.
    for (TBlock &block : gameState.blocks)
        block.Pos = {200, 200};
    QTest::mouseClick(form.img, Qt::RightButton, {}, QPoint(150, 150));
    gameState.startTick = form.services().getTickCount() - 1234567u;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form.clockPanel->text() != QStringLiteral("0,00 Sekunden"); }, 3000));
    const QString number = QLatin1Char('1') + QRegularExpression::escape(grouping) + QStringLiteral("23\\d")
        + QRegularExpression::escape(decimal) + QStringLiteral("\\d\\d");
    const QString status = form.clockPanel->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1 Sekunden$").arg(number)).match(status).hasMatch())
        << status.toStdString();
    expectShownWhole(status, form.clockPanel->font());

    // Over the square, so that its next step, whichever way, ends on it.
    gameState.blocks[0].Pos = {SquareSize / 2, SquareSize / 2};
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count(QStringLiteral("Ende")) == 1; }, 3000));
    const SeenBox &box = boxes.seen().back();
    const QString expected
        = QStringLiteral("^Schade, Du hast ein blaues Rechteck ber\u00fchrt\\.\nDeine Zeit: %1 Sekunden$")
              .arg(number);
    EXPECT_TRUE(QRegularExpression(expected).match(box.text).hasMatch()) << box.text.toStdString();
    expectShownWhole(box.text, box.font);
    form.mover->stop();
}

} // namespace
