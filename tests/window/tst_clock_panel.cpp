// The clock panel draws what a QLabel of the same font, frame and alignment draws, although it sets
// the clock's number together from pieces laid out once.
#include "clock_panel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace
{

constexpr QSize PanelSize(296, 16);
constexpr int TextMargin = 2;

QFont clockFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

QImage panelShowing(const QString &text, Qt::Alignment alignment)
{
    ClockPanel panel;
    panel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel.setFont(clockFont());
    panel.setAlignment(alignment);
    panel.resize(PanelSize);
    panel.setText(QStringLiteral("0,00 Sekunden")); // its pieces are laid out before the text to test
    panel.grab();
    panel.setText(text);
    return panel.grab().toImage();
}

QImage labelShowing(const QString &text, Qt::Alignment alignment)
{
    QLabel label(text);
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setFont(clockFont());
    label.setAlignment(alignment);
    label.setForegroundRole(QPalette::ButtonText);
    label.setIndent(0);
    label.setMargin(TextMargin);
    label.resize(PanelSize);
    return label.grab().toImage();
}

struct ClockRow {
    const char *name;
    const char *text;
    Qt::Alignment alignment;
    friend void PrintTo(const ClockRow &row, std::ostream *out) { *out << row.name; }
};

class ClockPanelDrawing : public testing::TestWithParam<ClockRow>
{
};

TEST_P(ClockPanelDrawing, looksLikeALabelOfTheSameText)
{
    const ClockRow &row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    const QImage drawn = panelShowing(text, row.alignment);
    const QImage expected = labelShowing(text, row.alignment);
    ASSERT_EQ(drawn.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClockPanelDrawing,
    testing::Values(ClockRow {"newRound", "0,00 Sekunden", Qt::AlignRight | Qt::AlignVCenter},
        ClockRow {"grouped", "1.234.567,89 Sekunden", Qt::AlignRight | Qt::AlignVCenter},
        ClockRow {"usEnglish", "4,294,967.29 Sekunden", Qt::AlignRight | Qt::AlignVCenter},
        ClockRow {"narrowNoBreakSpace", "1\u202F234,57 Sekunden", Qt::AlignRight | Qt::AlignVCenter},
        ClockRow {"arabicSeparators", "1\u066C234\u066B57 Sekunden", Qt::AlignRight | Qt::AlignVCenter},
        ClockRow {"notAClockReading", "Quaderflucht", Qt::AlignRight | Qt::AlignVCenter},
        ClockRow {"leftAligned", "12,35 Sekunden", Qt::AlignLeft | Qt::AlignVCenter},
        ClockRow {"centred", "12,35 Sekunden", Qt::AlignCenter}),
    [](const testing::TestParamInfo<ClockRow> &info) { return info.param.name; });

} // namespace
