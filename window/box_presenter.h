// The message box of the game's services: shows a text under a caption and returns once the player
// has dismissed it. Start-up gives the window the modal box; tests a presenter of their own.
#pragma once

#include <QString>

class BoxPresenter
{
public:
    virtual ~BoxPresenter() = default;
    virtual void present(const QString &text, const QString &caption) = 0;
};

// The real box: application-modal, no icon, one OK button, with no parent widget. On Wayland it is
// made transient for the active window, the game's, so the keyboard returns there after it.
class ModalBox final : public BoxPresenter
{
public:
    void present(const QString &text, const QString &caption) override;
};
