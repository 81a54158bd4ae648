#include "windows_mouse_moves.h"

#include <QByteArray>

#include <windows.h>

namespace
{

// A key-state bit of WM_MOUSEMOVE that Windows leaves unused: it sets only the MK_ flags, 0x01 to
// 0x40, and Qt reads the buttons from those alone.
constexpr WPARAM MovedWithNoButton = 0x8000;

} // namespace

bool WindowsMouseMoves::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    // The message as the event loop took it from the queue; the window gets it as changed here.
    auto *const windowsMessage = static_cast<MSG *>(message);
    if (windowsMessage->message == WM_MOUSEMOVE && windowsMessage->wParam == 0)
        windowsMessage->wParam = MovedWithNoButton;
    return false; // Qt goes on to handle the message
}
