// A failure inside a handler: the handler itself catches it, before control goes back to Qt, and
// hands it to the application's error box with the application title as caption; the event loop
// goes on. The handlers' probe throws the failures, inside the handler where the game's code runs.
#include "window_fixture.h"

#include "mover_timer.h"
#include "playfield_image.h"
#include "status_bar.h"

#include <QMessageBox>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace
{

// Replaces the error box with a recorder for the life of a test.
class ErrorRecorder
{
public:
    ErrorRecorder()
    {
        application().setErrorPresenter([this](const QString &message) { messages << message; });
    }
    ~ErrorRecorder() { application().setErrorPresenter(&Application::showErrorBox); }
    QStringList messages;
};

// The named handler fails the first time it is entered, and runs normally afterwards.
class FailingHandler
{
public:
    FailingHandler(std::string handler, std::string message)
        : m_probe([this, handler, message](std::string_view entered) {
            if (!thrown && entered == handler) {
                thrown = true;
                throw std::runtime_error(message);
            }
        })
    {
    }
    bool thrown = false;

private:
    HandlerProbeScope m_probe;
};

} // namespace

TEST_F(WindowTest, failureOfAnyKindIsShownAsAnUnknownFailure)
{
    ErrorRecorder errors;
    HandlerProbeScope probe([](std::string_view) { throw 42; });
    Q_EMIT form->img->mouseUp(Qt::LeftButton, 10, 10);
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Unbekannter Fehler.")});
}

TEST_F(WindowTest, failureInAPointerHandlerIsShownAndInputGoesOn)
{
    show();
    ErrorRecorder errors;
    FailingHandler failing("imgMouseDown", "Zugriffsverletzung");
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(150, 150));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(150, 150));
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Zugriffsverletzung")});
    EXPECT_FALSE(form->mover->timerEnabled()); // the press failed before its rule ran
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(form->mover->timerEnabled());
    EXPECT_TRUE(gameState.dragging);
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(gameState.dragging);
    form->mover->setTimerEnabled(false);
}

TEST_F(WindowTest, failureInATickIsShownAndTheNextTicksRun)
{
    show();
    placeBlocksAway();
    ErrorRecorder errors;
    FailingHandler failing("moverTimer", "Zu wenig Arbeitsspeicher");
    QSignalSpy ticks(form->mover, &MoverTimer::timeout);
    form->mover->setTimerEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, 2000));
    form->mover->setTimerEnabled(false);
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Zu wenig Arbeitsspeicher")});
    EXPECT_NE(
        form->StatusBar1->panelText(), QStringLiteral("0,00 Sekunden")); // a later tick showed its clock
}

TEST(FormCreateFailure, isShownAndTheWindowIsStillMade)
{
    ErrorRecorder errors;
    FailingHandler failing("FormCreate", "Kein Speicher für das Spielfeld");
    gameState = GameState {};
    const TForm1 window; // the failure does not leave the constructor
    EXPECT_TRUE(failing.thrown);
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Kein Speicher für das Spielfeld")});
    EXPECT_EQ(Form1, &window);
}

TEST_F(WindowTest, standardErrorBoxCarriesTheApplicationTitle)
{
    show();
    QString caption, text;
    bool critical = false;
    QTimer::singleShot(0, form.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        critical = box->icon() == QMessageBox::Critical;
        box->close();
    });
    FailingHandler failing("imgMouseDown", "Fehler");
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(150, 150)); // the real box, closed above
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(150, 150));
    EXPECT_EQ(caption, QStringLiteral("Quaderflucht"));
    EXPECT_EQ(text, QStringLiteral("Fehler"));
    EXPECT_TRUE(critical);
}
