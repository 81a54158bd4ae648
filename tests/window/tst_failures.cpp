// An exception that escapes a handler: the application object catches it, shows the standard
// error box with the application title as caption, and the event loop goes on. The components
// catch where they call the handlers; the application's notify() catches anything else.
#include "window_fixture.h"

#include "mover_timer.h"
#include "playfield_image.h"

#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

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

class ThrowingObject : public QObject
{
protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Ereignis");
        return QObject::event(event);
    }
};

} // namespace

TEST(ApplicationTest, exceptionEscapingAnyEventIsCaughtByTheApplicationObject)
{
    ErrorRecorder errors;
    ThrowingObject object;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Ereignis")});
}

TEST(ApplicationTest, exceptionOfAnyKindIsShownAsAnUnknownFailure)
{
    ErrorRecorder errors;
    Application::runHandler([] { throw 42; });
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Unbekannter Fehler.")});
}

TEST_F(WindowTest, exceptionFromAPointerHandlerIsShownAndInputGoesOn)
{
    show();
    ErrorRecorder errors;
    bool thrown = false;
    QObject::connect(form->img, &PlayfieldImage::mouseDown, form.get(), [&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("Zugriffsverletzung");
        }
    });
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(150, 150));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(150, 150));
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Zugriffsverletzung")});
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(20, 20));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(presses->count(), 2);
    EXPECT_EQ(releases->count(), 2);
    form->mover->setTimerEnabled(false);
}

TEST_F(WindowTest, exceptionFromATickIsShownAndTheNextTickRuns)
{
    show();
    placeBlocksAway();
    ErrorRecorder errors;
    int ticks = 0;
    QObject::connect(form->mover, &MoverTimer::timeout, form.get(), [&] {
        if (++ticks == 1)
            throw std::runtime_error("Zu wenig Arbeitsspeicher");
    });
    form->mover->setTimerEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    form->mover->setTimerEnabled(false);
    EXPECT_EQ(errors.messages, QStringList {QStringLiteral("Zu wenig Arbeitsspeicher")});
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
    QObject::connect(
        form->img, &PlayfieldImage::mouseDown, form.get(), [] { throw std::runtime_error("Fehler"); });
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(150, 150)); // the real box, closed above
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(150, 150));
    EXPECT_EQ(caption, QStringLiteral("Quaderflucht"));
    EXPECT_EQ(text, QStringLiteral("Fehler"));
    EXPECT_TRUE(critical);
    form->mover->setTimerEnabled(false);
}
