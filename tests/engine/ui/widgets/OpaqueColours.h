#pragma once
// Opaque colours the widget tests paint and look for, as engine pixels (0xAARRGGBB).

#include <cstdint>

inline constexpr uint32_t kRed = 0xffff0000;
inline constexpr uint32_t kBlue = 0xff0000ff;
inline constexpr uint32_t kBlack = 0xff000000;
