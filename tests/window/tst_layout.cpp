// The window and its components as the stored layout makes them.
#include "window_fixture.h"

#include "mover_timer.h"
#include "playfield_image.h"
#include "status_bar.h"

#include <QFontInfo>

TEST_F(WindowTest, formOneIsTheWindowAndHoldsTheThreeComponentsInCreationOrder)
{
    EXPECT_EQ(Form1, form.get());
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    QStringList names;
    for (QObject *child : form->children())
        if (child->isWidgetType())
            names << child->objectName();
    EXPECT_EQ(
        names, (QStringList {QStringLiteral("img"), QStringLiteral("StatusBar1"), QStringLiteral("mover")}));
    EXPECT_EQ(form->findChild<PlayfieldImage *>(QStringLiteral("img")), form->img);
    EXPECT_EQ(form->findChild<StatusBar *>(QStringLiteral("StatusBar1")), form->StatusBar1);
    EXPECT_EQ(form->findChild<MoverTimer *>(QStringLiteral("mover")), form->mover);
}

TEST_F(WindowTest, captionIsQuaderflucht)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Quaderflucht"));
}

TEST_F(WindowTest, clientAreaIsThreeHundredByThreeHundredNineteenAndFixed)
{
    show();
    EXPECT_EQ(form->size(), QSize(300, 319));
    EXPECT_EQ(form->minimumSize(), QSize(300, 319));
    EXPECT_EQ(form->maximumSize(), QSize(300, 319));
    form->resize(400, 400);
    EXPECT_EQ(form->size(), QSize(300, 319));
}

TEST_F(WindowTest, imageCoversRowsZeroToTwoNinetyNineAndBarRowsThreeHundredToThreeEighteen)
{
    show();
    EXPECT_EQ(form->img->geometry(), QRect(0, 0, 300, 300));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 300, 300, 19));
    EXPECT_EQ(form->childAt(0, 0), form->img);
    EXPECT_EQ(form->childAt(299, 299), form->img);
    EXPECT_EQ(form->childAt(0, 300), form->StatusBar1);
    EXPECT_EQ(form->childAt(299, 318), form->StatusBar1);
}

TEST_F(WindowTest, frameHasCloseButtonAndWindowMenuButNoMinimiseOrMaximise)
{
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
}

TEST_F(WindowTest, imageTracksTheMouseWithoutButtonsAndPaintsItsWholeArea)
{
    EXPECT_TRUE(form->img->hasMouseTracking());
    EXPECT_TRUE(form->img->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(form->img->testAttribute(Qt::WA_SetCursor)); // crDefault at creation
}

TEST_F(WindowTest, statusBarIsOnePanelWithTextFlushRightInElevenPixelTahoma)
{
    StatusBar *bar = form->StatusBar1;
    EXPECT_EQ(bar->panelAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(bar->fontFace(), QStringLiteral("Tahoma"));
    EXPECT_EQ(bar->fontCharacterHeight(), 11);
    EXPECT_EQ(bar->font().families().value(0), QStringLiteral("Tahoma"));
    EXPECT_EQ(bar->font().pixelSize(), 11);
    // Whatever face the system has in its place keeps the character height.
    EXPECT_EQ(QFontInfo(bar->font()).pixelSize(), 11);
    EXPECT_EQ(bar->panelRect().right(), bar->width() - 1); // the only panel reaches the right edge
    EXPECT_EQ(bar->findChildren<QWidget *>().size(), 0); // no size grip, nothing else
}

TEST_F(WindowTest, moverIsFortyMillisecondsPreciseOffAndInvisible)
{
    MoverTimer *mover = form->mover;
    EXPECT_EQ(mover->interval(), 40);
    EXPECT_FALSE(mover->timerEnabled());
    EXPECT_EQ(mover->timerType(), Qt::PreciseTimer);
    show();
    EXPECT_FALSE(mover->isVisible());
    EXPECT_EQ(form->childAt(0, 0), form->img);
}

// The layout sets the sizes and the period; the game's rules count with FieldSize and TickInterval.
// Both must describe the same window: a field of 300 x 300 that the picture covers, a bar of 19
// rows under it, a tick every 40 ms.
TEST_F(WindowTest, layoutAndTheGameConstantsDescribeTheSameWindow)
{
    EXPECT_EQ(FieldSize, 300);
    EXPECT_EQ(TickInterval, 40);
    EXPECT_EQ(form->img->size(), QSize(FieldSize, FieldSize));
    EXPECT_EQ(form->img->picture().size(), QSize(FieldSize, FieldSize));
    EXPECT_EQ(form->size(), QSize(FieldSize, FieldSize + 19));
    EXPECT_EQ(form->mover->interval(), TickInterval);
}
