// The game's services (logic/services.h) on Qt: the canvas of `img`, the panel of `StatusBar1`, the timer
// `mover`, the cursor of `img`, the message box, the millisecond counter, the random sequence and the user's
// decimal and grouping characters (those of the application's default locale, the system's).
#pragma once

#include "random_sequence.h"
#include "services.h"

class BoxPresenter;
class PlayfieldImage;
class QLabel;
class QTimer;

class QtServices : public Services
{
public:
    QtServices(PlayfieldImage &img, QLabel &panel, QTimer &mover, BoxPresenter &box);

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

    // Reads the regional settings again: at the start, and when the platform announces a change.
    void readRegionalSettings();

private:
    PlayfieldImage &m_img;
    QLabel &m_panel;
    QTimer &m_mover;
    BoxPresenter &m_box;
    RandomSequence m_random; // one sequence for the whole run
    RegionalSeparators m_separators;
    Cursor m_cursor = Cursor::crDefault;
};
