// The bindings of the components' events to the handlers: stored in the
// layout file, and live in the window made from it.
#include "window_fixture.h"

#include "game.h"
#include "mover_timer.h"
#include "playfield_image.h"
#include "status_bar.h"

#include <QFile>
#include <QXmlStreamReader>

namespace
{

struct Binding {
    QString sender, signal, receiver, slot;
    friend bool operator==(const Binding &, const Binding &) = default;
};

void PrintTo(const Binding &binding, std::ostream *out)
{
    *out << qPrintable(binding.sender) << '.' << qPrintable(binding.signal) << " -> "
         << qPrintable(binding.receiver) << '.' << qPrintable(binding.slot);
}

std::vector<Binding> storedBindings()
{
    QFile file(QStringLiteral(QUADERFLUCHT_FORM_UI));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<Binding> bindings;
    Binding current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("connection"))
            current = {};
        else if (name == QLatin1String("sender"))
            current.sender = xml.readElementText();
        else if (name == QLatin1String("signal"))
            current.signal = xml.readElementText();
        else if (name == QLatin1String("receiver"))
            current.receiver = xml.readElementText();
        else if (name == QLatin1String("slot") && !current.sender.isEmpty()) {
            current.slot = xml.readElementText();
            bindings.push_back(current);
            current = {};
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return bindings;
}

} // namespace

TEST_F(WindowTest, layoutFileBindsExactlyTheEventsOfTheWiringTable)
{
    const std::vector<Binding> expected {
        {QStringLiteral("img"), QStringLiteral("mouseDown(Qt::MouseButton,int,int)"), QStringLiteral("Form1"),
            QStringLiteral("imgMouseDown(Qt::MouseButton,int,int)")},
        {QStringLiteral("img"), QStringLiteral("mouseMove(int,int)"), QStringLiteral("Form1"),
            QStringLiteral("imgMouseMove(int,int)")},
        {QStringLiteral("img"), QStringLiteral("mouseUp(Qt::MouseButton,int,int)"), QStringLiteral("Form1"),
            QStringLiteral("imgMouseUp(Qt::MouseButton,int,int)")},
        {QStringLiteral("mover"), QStringLiteral("timeout()"), QStringLiteral("Form1"),
            QStringLiteral("moverTimer()")},
    };
    EXPECT_EQ(storedBindings(), expected);
}

TEST_F(WindowTest, formHasTheSixHandlersAsSlots)
{
    const QMetaObject *meta = form->metaObject();
    for (const char *handler : {"FormCreate()", "moverTimer()", "imgMouseDown(Qt::MouseButton,int,int)",
             "imgMouseUp(Qt::MouseButton,int,int)", "imgMouseMove(int,int)", "newgame()"})
        EXPECT_GE(meta->indexOfSlot(handler), meta->methodOffset()) << handler;
}

TEST_F(WindowTest, pressOnImageReachesImgMouseDown)
{
    ASSERT_FALSE(form->mover->timerEnabled());
    Q_EMIT form->img->mouseDown(Qt::RightButton, 10, 20);
    EXPECT_TRUE(form->mover->timerEnabled()); // the press rule started the clock
    EXPECT_TRUE(gameState.dragging);
    EXPECT_EQ(gameState.grabOffset, (Point {-10, -20}));
}

TEST_F(WindowTest, moveOnImageReachesImgMouseMove)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseMove(50, 60);
    EXPECT_EQ(gameState.player, (Point {40, 40}));
}

TEST_F(WindowTest, releaseOnImageReachesImgMouseUp)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseUp(Qt::MiddleButton, 500, -3);
    EXPECT_FALSE(gameState.dragging);
}

TEST_F(WindowTest, timerEventReachesMoverTimer)
{
    placeBlocksAway();
    Q_EMIT form->mover->timeout();
    // The first tick of a round turns every block at rest and shows the clock.
    for (const TBlock &block : gameState.blocks)
        EXPECT_NE(block.Dir, dirNone);
    EXPECT_TRUE(form->StatusBar1->panelText().endsWith(QStringLiteral(" Sekunden")));
}

TEST_F(WindowTest, newgameLaysOutARoundOnTheWindow)
{
    Q_EMIT form->img->mouseDown(Qt::LeftButton, 10, 20);
    Q_EMIT form->img->mouseMove(50, 60);
    placeBlocksAway();
    Q_EMIT form->mover->timeout();
    form->newgame();
    EXPECT_EQ(gameState.player, (Point {0, 0}));
    EXPECT_EQ(form->StatusBar1->panelText(), QStringLiteral("0,00 Sekunden"));
    EXPECT_EQ(form->img->picture().pixelColor(0, 0), QColor(Qt::red));
}
