#pragma once
// What the text procedures need of the graphics screen: the graphics
// library's PutPixel and GetPixel, and the open screen's framebuffer for the
// glyphs that lie wholly on the screen. The library that provides the screen
// defines them; the font module only declares what it calls.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

namespace talmirex::graph {

void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour);
std::uint16_t GetPixel(std::int16_t x, std::int16_t y);

// 640 x 480 colour numbers, one byte each, row after row, each keeping
// colour AND 15; nullptr while no screen is open.
std::uint8_t* OpenScreenPixels();
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;
inline constexpr std::uint8_t ScreenColourMask = 15;

}  // namespace talmirex::graph

namespace talmirex {

// The graphics screen as a pixel target of the drawing core.
struct GraphicsScreenTarget {
    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) { graph::PutPixel(x, y, colour); }
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) { return graph::GetPixel(x, y); }
};

}  // namespace talmirex
