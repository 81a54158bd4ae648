// The window as the player meets it: its size, where the field and the status bar lie, the status
// bar's font. The title and the fixed frame are what the desktop reads from the running game: the
// end-to-end tests check them there.
#include "window_fixture.h"

#include <QFontInfo>
#include <QSizeGrip>
#include <QStatusBar>

// The window's client area is the field above the status bar, and nothing else.
TEST_F(WindowTest, clientAreaIsTheFieldAndTheStatusBarUnderIt)
{
    show();
    EXPECT_EQ(form->size(), QSize(FieldSize, GameHeight));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

TEST_F(WindowTest, imageCoversTheFieldsRowsAndTheBarTheRowsUnderIt)
{
    show();
    constexpr int last = FieldSize - 1;
    EXPECT_EQ(form->childAt(0, 0), form->img);
    EXPECT_EQ(form->childAt(last, last), form->img);
    // The bar or its panel, at both ends of its rows.
    for (const QPoint at : {QPoint(0, FieldSize), QPoint(last, GameHeight - 1), QPoint(FieldSize / 2, FieldSize + StatusBarHeight / 2)}) {
        const QWidget *hit = form->childAt(at);
        EXPECT_TRUE(hit == form->StatusBar1 || hit == clockPanel()) << at.x() << "," << at.y();
    }
}

TEST_F(WindowTest, clockIsDrawnElevenPixelsHighWithoutASizeGrip)
{
    // Whatever face the system has in place of Tahoma keeps the character height.
    EXPECT_EQ(QFontInfo(clockPanel()->font()).pixelSize(), 11);
    EXPECT_TRUE(form->StatusBar1->findChildren<QSizeGrip *>().isEmpty());
}

// The game's rules count with FieldSize and TickInterval: the field that the player sees and its
// picture must have that size.
TEST_F(WindowTest, fieldAndItsPictureHaveTheSizeTheGameCountsWith)
{
    EXPECT_EQ(form->img->size(), QSize(FieldSize, FieldSize));
    EXPECT_EQ(field().size(), QSize(FieldSize, FieldSize));
}
