#pragma once
// What the screen holds before a text is drawn on it: black (colour 0), or a
// pattern of 8 x 8 squares through all 16 colours, (x div 8 + y div 8) mod 16,
// which shows what the read-modify-write codes do to every colour. div and
// mod are taken as floor division, so that the squares go on past the
// screen's top and left edges (a window of screen coordinates may start
// there). talmirex-render --background and the playground page both fill
// from here.

#include <cstdint>

namespace talmirex::render {

enum class Background { Black, Pattern };

constexpr std::uint8_t BackgroundColour(Background background, int x, int y) {
    if (background == Background::Black) return 0;
    return static_cast<std::uint8_t>(((x >> 3) + (y >> 3)) & 15);  // C++20: >> of a negative number floors
}

}  // namespace talmirex::render
