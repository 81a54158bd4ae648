// The game's services (logic/services.h) on Qt: the canvas of `img`, the panel of `StatusBar1`, the timer
// `mover`, the cursor of `img`, the message box, the millisecond counter, the random sequence and the user's
// decimal and grouping characters.
#pragma once

#include "random_sequence.h"
#include "services.h"

#include <QLocale>
#include <QString>

#include <functional>

class PlayfieldImage;
class QLabel;
class QTimer;

class QtServices : public Services
{
public:
    // Shows the box and returns once it is dismissed. Tests put a recorder in its place.
    using BoxPresenter = std::function<void(const QString &text, const QString &caption)>;
    // Where the regional settings come from; QLocale::system() unless a test says otherwise.
    using LocaleSource = std::function<QLocale()>;

    QtServices(PlayfieldImage &img, QLabel &panel, QTimer &mover);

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
    // Reads the regional settings again: at the start, and when the platform announces a change.
    void readRegionalSettings();

    // The real box: application-modal, no icon, one OK button, with no parent widget. On Wayland it
    // is made transient for the active window, the game's, so the keyboard returns there after it.
    static void showMessageBox(const QString &text, const QString &caption);

private:
    PlayfieldImage &m_img;
    QLabel &m_panel;
    QTimer &m_mover;
    RandomSequence m_random; // one sequence for the whole run
    BoxPresenter m_boxPresenter = &QtServices::showMessageBox;
    LocaleSource m_localeSource = [] { return QLocale::system(); };
    RegionalSeparators m_separators;
    Cursor m_cursor = Cursor::crDefault;
};
