#include "application.h"

#include <QFile>
#include <QMessageBox>

#include <exception>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        m_errorPresenter(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        m_errorPresenter(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}

void Application::setErrorPresenter(ErrorPresenter presenter)
{
    m_errorPresenter = std::move(presenter);
}

void Application::showErrorBox(const QString &message)
{
    // The title set at start-up; QGuiApplication falls back to the application name.
    QMessageBox::critical(nullptr, QGuiApplication::applicationDisplayName(), message);
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QString file = QStringLiteral(":/icons/quaderflucht-%1.png").arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}
