#pragma once
// The module's 640 x 480 screens: colour numbers in its own memory, drawn on
// through the font library's indexed surface with colour mask 15, the
// graphics screen's rule: a pixel keeps colour AND 15, a pixel off the
// screen is dropped, and a read off it gives 0.

#include <array>
#include <cstddef>
#include <cstdint>

#include "talmirex/base/ScreenGeometry.h"
#include "talmirex/font/IndexedSurface.h"

namespace talmirex::playground {

using graph::ScreenHeight;
using graph::ScreenWidth;

struct ScreenMemory {
    std::array<std::uint8_t, static_cast<std::size_t>(ScreenWidth) * ScreenHeight> pixels{};

    static constexpr std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
    }
    IndexedSurface Surface() { return IndexedSurface(pixels.data(), ScreenWidth, ScreenHeight, ScreenWidth, 15); }
};

}  // namespace talmirex::playground
