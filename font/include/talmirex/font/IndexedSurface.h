#pragma once
// A surface of colour numbers, one byte per pixel, over the caller's memory:
// a pixel keeps colour AND mask (15 keeps the 16 colours of our screen, 255
// every 8-bit colour number) and reads back as what it keeps. The stride is
// at least the width (MinimumStride; a smaller one makes an empty surface,
// Surface.h).
//
//   std::vector<std::uint8_t> pixels(320 * 200);
//   talmirex::IndexedSurface surface(pixels.data(), 320, 200, 320);  // mask 15
//   talmirex::DrawTextWith(talmirex::Font16, "Hello", 10, 40, 8015, 3, surface);

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>

#include "talmirex/font/Surface.h"

namespace talmirex {

class IndexedSurface : public detail::SurfaceFrame<IndexedSurface> {
public:
    IndexedSurface(void* pixels, int width, int height, std::ptrdiff_t stride, std::uint8_t colourMask = 15)
        : SurfaceFrame(pixels, width, height, stride), colourMask_(colourMask) {}

    std::uint8_t ColourMask() const { return colourMask_; }
    // One byte per pixel.
    static constexpr std::ptrdiff_t MinimumStride(int width) { return width; }

    // The first byte of row `y`, for the drawing core's fast path; `y` must
    // lie inside Clip().
    std::uint8_t* RowBytes(int y) const { return Row(y); }

    void PutInside(std::int16_t x, std::int16_t y, std::int16_t colour) {
        Row(y)[x] = static_cast<std::uint8_t>(colour & colourMask_);
    }
    std::uint16_t GetInside(std::int16_t x, std::int16_t y) const { return Row(y)[x]; }

private:
    std::uint8_t colourMask_;
};

}  // namespace talmirex
