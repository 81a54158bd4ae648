// The clock panel of StatusBar1 as the game's status service.
#include "window_fixture.h"

#include <QEvent>

namespace
{

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

TEST_F(WindowTest, statusServiceSetsThePanelText)
{
    form->services().setStatusText("12,35 Sekunden");
    EXPECT_EQ(clockText(), QStringLiteral("12,35 Sekunden"));
}

// Qt repaints everything marked in a window at once: once the image, marked after the panel, has
// been repainted, a panel that had been marked would have been repainted with it.
TEST_F(WindowTest, settingTheTextThePanelAlreadyShowsRepaintsNothing)
{
    show();
    PaintCounter panel, image;
    form->clockPanel->installEventFilter(&panel);
    form->img->installEventFilter(&image);
    const auto repaintOfTheImage = [&] {
        image.paints = 0;
        form->img->update();
        return QTest::qWaitFor([&] { return image.paints > 0; }, 2000);
    };
    ASSERT_TRUE(repaintOfTheImage()); // the first picture of the window is all painted
    panel.paints = 0;
    form->services().setStatusText("0,00 Sekunden");
    ASSERT_TRUE(repaintOfTheImage());
    EXPECT_EQ(panel.paints, 0);
    form->services().setStatusText("0,04 Sekunden");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.paints > 0; }, 2000));
}
