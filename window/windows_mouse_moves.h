// Windows only: every movement of the pointer over the game's windows reaches them as a move.
//
// Works around a fault of Qt 6.4.2's Windows plugin (the Qt of the Windows build, the version of
// Debian 12's Qt): QWindowsPointerHandler::translateMouseEvent takes a WM_MOUSEMOVE with no button
// held (wParam 0) for Windows' sign that a window was shown under a pointer that stood still, and
// drops it whenever it holds the pointer to be outside the program's windows. That is the case when a right
// or middle button has been released outside the window: the first real move back over the field was dropped,
// and a right-button hold that the game rightly keeps did not follow the pointer's first step back. This
// filter sees each mouse message before the plugin and marks a move with no button held, in a bit of the key
// state that Windows never sets, so the plugin passes it on. A move to where the pointer already
// was still changes nothing: Qt sends no move without a change of position. Once the game's Qt for
// Windows no longer drops such moves, this filter goes (e2e.wine's
// rightPressDoesNotCaptureSoItsReleaseOutsideIsNotSeen tells).
#pragma once

#include <QAbstractNativeEventFilter>

class WindowsMouseMoves : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
