// The clock panel as the window's layout sets it up in the status bar shows what a label set up as
// the system's status panels shows: an 11-pixel face, a sunken panel frame, the text flush right two
// pixels inside the bevel, in the panels' text colour. Checked pixel for pixel on the screen, for
// every kind of text the clock shows, and for a reading that follows another.
#include "window_fixture.h"

#include <QLabel>

namespace
{

QFont clockFont(const char *family)
{
    QFont font;
    if (family)
        font.setFamily(QString::fromLatin1(family));
    else
        font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

QImage labelShowing(const QString &text, const QFont &font, QSize size)
{
    QLabel label(text);
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setFont(font);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setForegroundRole(QPalette::ButtonText);
    label.setIndent(2);
    label.resize(size);
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct ClockRow {
    const char *name;
    const char *text;
    const char *before = nullptr; // shown first
    const char *family = nullptr; // a face of its own, where the window's is not what is checked
    friend void PrintTo(const ClockRow &row, std::ostream *out) { *out << row.name; }
};

class ClockPanelDrawing : public WindowTest, public testing::WithParamInterface<ClockRow>
{
};

TEST_P(ClockPanelDrawing, looksLikeAStatusPanelOfTheSameText)
{
    const QFont font = clockFont(GetParam().family);
    if (GetParam().family)
        clockPanel()->setFont(font);
    show();
    const auto showsLikeALabel = [this, &font](const std::string &text) {
        services().setStatusText(text);
        const QImage expected = labelShowing(QString::fromStdString(text), font, clockPanel()->size());
        QImage shown;
        // The panel repaints at the next pass of the event loop.
        const bool same
            = QTest::qWaitFor([&] { return (shown = shownOnScreen(*clockPanel())) == expected; }, 2000);
        EXPECT_TRUE(same) << text << ": " << differingPixels(shown, expected) << " pixels differ";
    };
    if (const char *before = GetParam().before)
        showsLikeALabel(before);
    showsLikeALabel(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClockPanelDrawing,
    testing::Values(ClockRow {"newRound", "0,00 Sekunden"}, ClockRow {"grouped", "1.234.567,89 Sekunden"},
        ClockRow {"usEnglish", "4,294,967.29 Sekunden"},
        ClockRow {"narrowNoBreakSpace", "1\u202F234,57 Sekunden"},
        ClockRow {"arabicSeparators", "1\u066C234\u066B57 Sekunden"},
        ClockRow {"notAClockReading", "Quaderflucht"},
        ClockRow {"readingAfterReading", "7,39 Sekunden", "0,04 Sekunden"},
        ClockRow {"groupedAfterGrouped", "9.876.543,21 Sekunden", "1.234.567,89 Sekunden"},
        ClockRow {"longerAfterShorter", "10,00 Sekunden", "9,96 Sekunden"},
        ClockRow {"otherSeparatorsAlike", "1\u066C234\u066B57 Sekunden", "1.234,57 Sekunden"},
        ClockRow {"ligatureBeforeTheDigits", "fl 4,56 Sekunden", "fl 1,23 Sekunden"},
        // Cantarell's digits are each of their own width.
        ClockRow {"digitsOfTheirOwnWidths", "8,88 Sekunden", "1,11 Sekunden", "Cantarell"}),
    [](const testing::TestParamInfo<ClockRow> &info) { return info.param.name; });

} // namespace
