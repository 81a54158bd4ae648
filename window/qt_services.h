// The game's services (logic/services.h) on Qt: the canvas of `img`, the panel of `StatusBar1`,
// the timer `mover`, the cursor of `img`, the message box, the millisecond counter, the random
// sequence and the user's decimal and grouping characters.
#pragma once

#include "random_source.h"
#include "services.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>

class MoverTimer;
class PlayfieldImage;
class StatusBar;

class QtServices : public QObject, public Services
{
    Q_OBJECT

public:
    // Shows the box and returns once it is dismissed. Tests put a recorder in its place.
    using BoxPresenter = std::function<void(const QString &text, const QString &caption)>;
    // Where the regional settings come from; QLocale::system() unless a test says otherwise.
    using LocaleSource = std::function<QLocale()>;

    QtServices(PlayfieldImage &img, StatusBar &statusBar, MoverTimer &mover, QObject *parent = nullptr);

    void setBrushColor(Color color) override;
    Rect clipRect() override;
    void fillRect(const Rect &rect) override;
    void setStatusText(const std::string &text) override;
    bool moverEnabled() const override;
    void setMoverEnabled(bool enabled) override;
    void setImgCursor(Cursor cursor) override;
    void messageBox(const std::string &text, const std::string &caption) override;
    std::uint32_t getTickCount() override;
    void randomize() override;
    int random(int bound) override;
    RegionalSeparators regionalSeparators() override;

    void setBoxPresenter(BoxPresenter presenter);
    void setLocaleSource(LocaleSource source);

    // The real box: application-modal, no icon, one OK button, owned by no window.
    static void showMessageBox(const QString &text, const QString &caption);

protected:
    // Reads the regional settings again when the platform announces a change.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readRegionalSettings();

    PlayfieldImage &m_img;
    StatusBar &m_statusBar;
    MoverTimer &m_mover;
    RandomSource m_random;
    BoxPresenter m_boxPresenter = &QtServices::showMessageBox;
    LocaleSource m_localeSource = [] { return QLocale::system(); };
    RegionalSeparators m_separators;
    Cursor m_cursor = Cursor::crDefault;
};
