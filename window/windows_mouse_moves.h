// Windows only: every movement of the pointer over the game's windows reaches them as a move.
// Qt 6.4's Windows plugin drops a move with no button held while it holds the pointer to be outside
// the program's windows (docs/windows.md); this filter marks such moves, in a bit of the key state
// that Windows never sets, so that the plugin passes them on.
#pragma once

#include <QAbstractNativeEventFilter>

class WindowsMouseMoves : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
