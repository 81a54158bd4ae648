// Start-up helpers: centring by the outer size, and the application icon.
#include "window_fixture.h"

#include "start_up.h"

#include <QScreen>

TEST(CentringTest, centresByTheOuterSizeWithTruncatingHalves)
{
    EXPECT_EQ(centredPosition(QSize(300, 319), QSize(1024, 768)), QPoint(362, 224));
    EXPECT_EQ(centredPosition(QSize(306, 345), QSize(1024, 768)), QPoint(359, 211));
    EXPECT_EQ(centredPosition(QSize(301, 320), QSize(1024, 768)), QPoint(361, 224));
}

TEST(CentringTest, axisWhereTheWindowIsLargerThanTheScreenStartsAtZero)
{
    EXPECT_EQ(centredPosition(QSize(306, 345), QSize(300, 768)), QPoint(0, 211));
    EXPECT_EQ(centredPosition(QSize(306, 345), QSize(1024, 200)), QPoint(359, 0));
}

TEST_F(WindowTest, windowIsCentredOnThePrimaryScreenWhenShown)
{
    centreOnScreen(*form);
    show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = form->frameGeometry();
    EXPECT_EQ(frame.topLeft(), screen.topLeft() + centredPosition(frame.size(), screen.size()));
}

TEST(ApplicationIconTest, holdsTheSixteenThirtyTwoAndFortyEightPixelImagesWhereTheyExist)
{
    const QIcon icon = applicationIcon();
    for (const int size : {16, 32, 48}) {
        const bool present = QFile::exists(QStringLiteral(":/icons/quaderflucht-%1.png").arg(size));
        EXPECT_EQ(icon.availableSizes().contains(QSize(size, size)), present) << size;
    }
}
