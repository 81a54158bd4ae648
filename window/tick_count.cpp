#include "tick_count.h"

#include <chrono>

std::uint32_t systemTickCount()
{
    // steady_clock never jumps with the wall clock; on Linux it counts from system start.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
