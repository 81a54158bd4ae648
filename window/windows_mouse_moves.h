// Windows only: every movement of the pointer over the game's windows reaches them as a move. It
// marks each move with no button held in a bit of the key state that Windows never sets.
// Qt 6.4's Windows plugin drops a move with no button held while the pointer is outside (docs/windows.md).
#pragma once

#include <QAbstractNativeEventFilter>

class WindowsMouseMoves : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
