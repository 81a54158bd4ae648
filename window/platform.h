// What the window needs to know of the platform it runs on.
#pragma once

// True on Qt's Wayland platform: there the compositor places the top-level windows and decides
// which one has the keyboard; a client can neither move its window nor activate it.
bool onWayland();
