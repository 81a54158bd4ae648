// The window as the player meets it: its size, where the field and the status bar lie, the status
// bar's font. The title and the fixed frame are what the desktop reads from the running game: the
// end-to-end tests check them there.
#include "window_fixture.h"

#include <QFontInfo>
#include <QSizeGrip>
#include <QStatusBar>

TEST_F(WindowTest, clientAreaIsThreeHundredByThreeHundredNineteen)
{
    show();
    EXPECT_EQ(form->size(), QSize(300, 319));
}

TEST_F(WindowTest, imageCoversRowsZeroToTwoNinetyNineAndBarRowsThreeHundredToThreeEighteen)
{
    show();
    EXPECT_EQ(form->childAt(0, 0), form->img);
    EXPECT_EQ(form->childAt(299, 299), form->img);
    // The bar or its panel, at both ends of its rows.
    for (const QPoint at : {QPoint(0, 300), QPoint(299, 318), QPoint(150, 310)}) {
        const QWidget *hit = form->childAt(at);
        EXPECT_TRUE(hit == form->StatusBar1 || hit == form->clockPanel) << at.x() << "," << at.y();
    }
}

TEST_F(WindowTest, clockIsDrawnElevenPixelsHighWithoutASizeGrip)
{
    // Whatever face the system has in place of Tahoma keeps the character height.
    EXPECT_EQ(QFontInfo(form->clockPanel->font()).pixelSize(), 11);
    EXPECT_TRUE(form->StatusBar1->findChildren<QSizeGrip *>().isEmpty());
}

// The game's rules count with FieldSize and TickInterval: the field that the player sees and its
// picture must have that size.
TEST_F(WindowTest, fieldAndItsPictureHaveTheSizeTheGameCountsWith)
{
    EXPECT_EQ(form->img->size(), QSize(FieldSize, FieldSize));
    EXPECT_EQ(form->img->picture().size(), QSize(FieldSize, FieldSize));
}
