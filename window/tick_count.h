// The millisecond counter behind the services' getTickCount(), cut to 32 bits: it wraps after
// about 49.7 days, and the clock's unsigned difference stays right across the wrap.
#pragma once

#include <cstdint>

std::uint32_t systemTickCount();
