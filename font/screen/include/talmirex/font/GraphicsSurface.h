#pragma once
// What the text procedures need of the graphics screen: the graphics
// library's PutPixel and GetPixel, and the open screen's framebuffer for the
// glyphs that lie wholly on the screen (talmirex/base/ScreenPixels.h). The
// library that provides the screen defines them; the font module calls them.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

#include "talmirex/base/ScreenPixels.h"

namespace talmirex {

// The graphics screen as a pixel target of the drawing core.
struct GraphicsScreenTarget {
    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) { graph::PutPixel(x, y, colour); }
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) { return graph::GetPixel(x, y); }
};

}  // namespace talmirex
