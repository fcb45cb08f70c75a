#pragma once
// The graphics screen's pixel procedures, declared once: the platform's
// graphics library defines them (platform/src/Graph.cpp, through Graph.h),
// the text procedures call them (GraphicsSurface.h), and a program that
// keeps a screen of its own (the playground) may define them over its own
// memory instead.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

#include "talmirex/base/ScreenGeometry.h"

namespace talmirex::graph {

// colour AND 15; off the screen it is dropped.
void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour);
// 0..15; off the screen 0, reading nothing.
std::uint16_t GetPixel(std::int16_t x, std::int16_t y);

// The open screen's framebuffer: ScreenWidth x ScreenHeight colour numbers,
// one byte each, row after row, each keeping colour AND 15; nullptr while no
// screen is open. For drawing code that writes the pixels PutPixel would,
// directly.
std::uint8_t* OpenScreenPixels();

}  // namespace talmirex::graph
