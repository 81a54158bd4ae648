// The clock panel of StatusBar1 as the game's status service.
#include "window_fixture.h"

TEST_F(WindowTest, statusServiceSetsThePanelText)
{
    services().setStatusText("12,35 Sekunden");
    EXPECT_EQ(clockText(), QStringLiteral("12,35 Sekunden"));
}

// Qt repaints everything marked in a window at once: once the image, marked after the panel, has
// been repainted, a panel that had been marked would have been repainted with it.
TEST_F(WindowTest, settingTheTextThePanelAlreadyShowsRepaintsNothing)
{
    show();
    PaintCounter panel, image;
    clockPanel()->installEventFilter(&panel);
    form->img->installEventFilter(&image);
    const auto repaintOfTheImage = [&] {
        image.paints = 0;
        form->img->update();
        return QTest::qWaitFor([&] { return image.paints > 0; }, 2000);
    };
    ASSERT_TRUE(repaintOfTheImage()); // the first picture of the window is all painted
    panel.paints = 0;
    services().setStatusText("0,00 Sekunden");
    ASSERT_TRUE(repaintOfTheImage());
    EXPECT_EQ(panel.paints, 0);
    services().setStatusText("0,04 Sekunden");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.paints > 0; }, 2000));
}

// What the screen shows after each change of the clock is the whole text, as the panel would draw it
// afresh: nothing of the text before stays behind.
TEST_F(WindowTest, screenShowsTheWholeClockAfterEachChange)
{
    show();
    PaintCounter panel;
    clockPanel()->installEventFilter(&panel);
    for (const char *text : {"0,04 Sekunden", "0,08 Sekunden", "0,12 Sekunden", "9,96 Sekunden",
             "10,00 Sekunden", "1.234,57 Sekunden", "1.234,61 Sekunden", "0,00 Sekunden"}) {
        panel.paints = 0;
        services().setStatusText(text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.paints > 0; }, 2000)) << text;
        const QImage drawnAfresh = clockPanel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shownOnScreen(*clockPanel()), drawnAfresh) << text;
    }
}
