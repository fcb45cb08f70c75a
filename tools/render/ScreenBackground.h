#pragma once
// What the screen holds before a text is drawn on it: black (colour 0), or a
// pattern of 8 x 8 squares through all 16 colours, (x div 8 + y div 8) mod 16,
// which shows what the read-modify-write codes do to every colour.
// talmirex-render --background and the playground page both fill from here.

#include <cstdint>

namespace talmirex::render {

enum class Background { Black, Pattern };

constexpr std::uint8_t BackgroundColour(Background background, int x, int y) {
    if (background == Background::Black) return 0;
    return static_cast<std::uint8_t>((x / 8 + y / 8) % 16);
}

}  // namespace talmirex::render
