#include "platform.h"

#include <QGuiApplication>

bool onWayland()
{
    // "wayland", and the variants of the plugin such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
