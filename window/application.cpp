#include "application.h"

#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

void Application::handleException(std::exception_ptr failure) noexcept
{
    try {
        QString message;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &caught) {
            message = QString::fromUtf8(caught.what()); // the game's texts are UTF-8 on every platform
        } catch (...) {
            message = QStringLiteral("Unbekannter Fehler.");
        }
        if (auto *application = qobject_cast<Application *>(QCoreApplication::instance()))
            application->m_errorPresenter(message);
        else
            showErrorBox(message);
    } catch (...) {
        // The error box failed too. Throwing on would carry the failure into Qt's event code.
    }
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
        // Read as PNG and nothing else: a reader left to guess the format first loads every image
        // plugin installed to ask each whether it reads PNG, which cost start-up several plugins
        // and a JPEG library before Qt's own PNG reader got the file.
        QImageReader reader(QStringLiteral(":/icons/quaderflucht-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
