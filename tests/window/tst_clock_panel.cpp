// The clock panel as the window sets it up draws what a QLabel set up as the system's status panels
// draws: an 11-pixel face, a sunken panel frame, the text flush right two pixels inside the bevel, in
// the panels' text colour. Checked pixel for pixel on the screen, for every kind of text the clock
// shows.
#include "window_fixture.h"

#include <QLabel>

namespace
{

QFont clockFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

QImage labelShowing(const QString &text, QSize size)
{
    QLabel label(text);
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setFont(clockFont());
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label.setForegroundRole(QPalette::ButtonText);
    label.setIndent(2);
    label.resize(size);
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct ClockRow {
    const char *name;
    const char *text;
    friend void PrintTo(const ClockRow &row, std::ostream *out) { *out << row.name; }
};

class ClockPanelDrawing : public WindowTest, public testing::WithParamInterface<ClockRow>
{
};

TEST_P(ClockPanelDrawing, looksLikeAStatusPanelOfTheSameText)
{
    show();
    const std::string text = GetParam().text;
    form->services().setStatusText(text);
    const QImage expected = labelShowing(QString::fromStdString(text), form->clockPanel->size());
    QImage shown;
    // The panel repaints at the next pass of the event loop.
    const bool same
        = QTest::qWaitFor([&] { return (shown = shownOnScreen(*form->clockPanel)) == expected; }, 2000);
    EXPECT_TRUE(same) << differingPixels(shown, expected) << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Texts, ClockPanelDrawing,
    testing::Values(ClockRow {"newRound", "0,00 Sekunden"}, ClockRow {"grouped", "1.234.567,89 Sekunden"},
        ClockRow {"usEnglish", "4,294,967.29 Sekunden"},
        ClockRow {"narrowNoBreakSpace", "1\u202F234,57 Sekunden"},
        ClockRow {"arabicSeparators", "1\u066C234\u066B57 Sekunden"},
        ClockRow {"notAClockReading", "Quaderflucht"}),
    [](const testing::TestParamInfo<ClockRow> &info) { return info.param.name; });

} // namespace
