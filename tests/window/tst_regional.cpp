// The user's decimal and grouping characters, read again when the platform announces a change.
// Which characters the system locale gives is tst_system_locale's part, under set locales.
#include "window_fixture.h"

#include <QEvent>

TEST_F(WindowTest, separatorsAreReadAgainWhenTheLocaleChanges)
{
    form->services().setLocaleSource([] { return QLocale(QLocale::German, QLocale::Germany); });
    EXPECT_EQ(form->services().regionalSeparators().decimal, ",");
    form->services().setLocaleSource([] { return QLocale(QLocale::English, QLocale::UnitedStates); });
    EXPECT_EQ(form->services().regionalSeparators().decimal, ".");
    // From here on only an announcement makes the services look again.
    QLocale source(QLocale::German, QLocale::Germany);
    form->services().setLocaleSource([&] { return source; });
    source = QLocale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(form->services().regionalSeparators().decimal, ",");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form.get(), &change);
    EXPECT_EQ(form->services().regionalSeparators().decimal, ".");
    EXPECT_EQ(form->services().regionalSeparators().grouping, ",");
}

TEST_F(WindowTest, clockTextFollowsTheRegionalSettingsWhileTheNewRoundShowsItsFixedText)
{
    form->services().setLocaleSource([] { return QLocale(QLocale::English, QLocale::UnitedStates); });
    placeBlocksAway();
    gameState().startTick = form->services().getTickCount();
    form->moverTimer();
    EXPECT_TRUE(clockText().startsWith(QStringLiteral("0.0"))) << qPrintable(clockText());
    form->newgame();
    EXPECT_EQ(clockText(), QStringLiteral("0,00 Sekunden"));
}
