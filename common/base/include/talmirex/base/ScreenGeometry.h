#pragma once
// The emulated screen's size and colours: 640 x 480 pixels, each a colour
// number 0 to 15 (a colour given to the screen keeps colour AND 15). The
// platform's framebuffer, the text procedures, the render tool's canvas and
// the playground's screen all have this size.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

namespace talmirex::graph {

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;
inline constexpr std::uint8_t ScreenColourMask = 15;

}  // namespace talmirex::graph
