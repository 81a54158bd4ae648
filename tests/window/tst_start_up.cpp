// The steps of start-up: the one window centred and shown, centring by the outer size, the
// application icon. What the application is called and carries reaches the player through the
// desktop: the end-to-end tests read the title, the icon and the desktop entry there, and the error
// box's caption is checked where a handler fails.
#include "window_fixture.h"

#include "start_up.h"

#include <QScreen>

#include <algorithm>

namespace
{
struct CentringRow {
    const char *name;
    QSize outer;
    QSize screen;
    QPoint expected;
    friend void PrintTo(const CentringRow &row, std::ostream *out) { *out << row.name; }
};

class Centring : public testing::TestWithParam<CentringRow>
{
};
} // namespace

TEST_P(Centring, placesTheOuterSizeInTheMiddleOfTheScreen)
{
    const CentringRow &row = GetParam();
    EXPECT_EQ(centredPosition(row.outer, row.screen), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Centring,
    testing::Values(CentringRow {"clientAreaOnly", {300, 319}, {1024, 768}, {362, 224}},
        CentringRow {"withAFrame", {306, 345}, {1024, 768}, {359, 211}},
        CentringRow {"oddRemaindersTruncate", {301, 320}, {1024, 768}, {361, 224}},
        CentringRow {"widerThanTheScreenStartsAtLeftZero", {306, 345}, {300, 768}, {0, 211}},
        CentringRow {"tallerThanTheScreenStartsAtTopZero", {306, 345}, {1024, 200}, {359, 0}}),
    [](const testing::TestParamInfo<CentringRow> &info) { return info.param.name; });

TEST(StartUpTest, opensTheOneWindowCentredOnThePrimaryScreenWithTheFirstRoundLaidOut)
{
    GameState state;
    GameRules game(state);
    ModalBox box;
    const std::unique_ptr<TForm1> window = openMainWindow(game, box);
    EXPECT_EQ(Form1, window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.topLeft(), screen.topLeft() + centredPosition(frame.size(), screen.size()));
    EXPECT_EQ(shownOnScreen(*window->img).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(clockPanelOf(*window)->text(), QStringLiteral("0,00 Sekunden"));
}

// The three sizes come from the resources, each a real picture of its size with something drawn.
TEST(ApplicationIconTest, holdsTheSixteenThirtyTwoAndFortyEightPixelPictures)
{
    const QIcon icon = applicationIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize> {QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    for (const int size : {16, 32, 48}) {
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(picture.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += qAlpha(picture.pixel(x, y)) == 255;
        EXPECT_GT(opaque, size * size / 8) << size;
    }
}

// The random sequence is seeded from the clock as each game is set up: two windows made one after
// the other lay out rounds of their own, where an unseeded sequence would lay out the same ones.
TEST(StartUpTest, eachStartLaysOutRoundsOfItsOwn)
{
    const auto layoutOfAFreshWindow = [] {
        GameState state;
        GameRules game(state);
        ModalBox box;
        const TForm1 window(game, box);
        return state.blocks;
    };
    const auto first = layoutOfAFreshWindow();
    const auto second = layoutOfAFreshWindow();
    const auto same = [](const TBlock &a, const TBlock &b) {
        return a.Pos == b.Pos && a.Width == b.Width && a.Height == b.Height && a.Step == b.Step;
    };
    EXPECT_FALSE(std::equal(first.begin(), first.end(), second.begin(), same));
}
