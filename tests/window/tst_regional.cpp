// The user's decimal and grouping characters: those of the application's default locale, read again
// when the platform announces a change, as Qt announces it to every window. Which characters the
// system's locale gives is tst_regional_settings' part, under set locales.
#include "window_fixture.h"

#include <QEvent>
#include <QLocale>

namespace
{
class RegionalTest : public WindowTest
{
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        announceLocaleChange();
        WindowTest::TearDown();
    }

    static void announceLocaleChange()
    {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
    }
};

const QLocale german(QLocale::German, QLocale::Germany);
const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
} // namespace

TEST_F(RegionalTest, separatorsAreReadAgainWhenTheLocaleChanges)
{
    QLocale::setDefault(german);
    announceLocaleChange();
    EXPECT_EQ(services().regionalSeparators().decimal, ",");
    EXPECT_EQ(services().regionalSeparators().grouping, ".");
    // Only an announcement makes the services look again.
    QLocale::setDefault(usEnglish);
    EXPECT_EQ(services().regionalSeparators().decimal, ",");
    announceLocaleChange();
    EXPECT_EQ(services().regionalSeparators().decimal, ".");
    EXPECT_EQ(services().regionalSeparators().grouping, ",");
}

TEST_F(RegionalTest, clockTextFollowsTheRegionalSettingsWhileTheNewRoundShowsItsFixedText)
{
    QLocale::setDefault(usEnglish);
    announceLocaleChange();
    placeBlocksAway();
    gameState().startTick = services().getTickCount();
    form->moverTimer();
    EXPECT_TRUE(clockText().startsWith(QStringLiteral("0.0"))) << qPrintable(clockText());
    form->newgame();
    EXPECT_EQ(clockText(), QStringLiteral("0,00 Sekunden"));
}
