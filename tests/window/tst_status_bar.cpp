// The panel of StatusBar1 as the game's status service.
#include "window_fixture.h"

#include "status_bar.h"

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
    EXPECT_EQ(form->StatusBar1->panelText(), QStringLiteral("12,35 Sekunden"));
}

TEST_F(WindowTest, settingTheTextThePanelAlreadyShowsRepaintsNothing)
{
    show();
    QTest::qWait(50);
    PaintCounter counter;
    form->StatusBar1->installEventFilter(&counter);
    form->services().setStatusText("0,00 Sekunden");
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 0);
    form->services().setStatusText("0,04 Sekunden");
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));
    form->StatusBar1->removeEventFilter(&counter);
}
