// The steps of start-up: what the application is called and carries, the one window centred and
// shown, centring by the outer size, the application icon.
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

TEST(StartUpTest, namesTheApplicationItsVersionAndItsDesktopEntry)
{
    describeApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Quaderflucht"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Quaderflucht"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(PROJECT_VERSION));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(APP_ID));
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), applicationIcon().availableSizes());
}

TEST(StartUpTest, opensTheOneWindowCentredOnThePrimaryScreenWithTheFirstRoundLaidOut)
{
    const std::unique_ptr<TForm1> window = openMainWindow();
    EXPECT_EQ(Form1, window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.topLeft(), screen.topLeft() + centredPosition(frame.size(), screen.size()));
    EXPECT_EQ(window->img->picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(window->clockPanel->text(), QStringLiteral("0,00 Sekunden"));
    EXPECT_FALSE(window->mover->isActive());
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
