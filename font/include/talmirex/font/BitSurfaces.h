#pragma once
// Surfaces of one bit per pixel over the caller's memory. A pixel is set
// where the colour AND mask is not 0 and cleared where it is 0, and reads
// back as 1 or 0. Two layouts:
//
//   BitRowSurface    rows of packed bits, the leftmost pixel in the most
//                    significant bit of the row's first byte (as in PBM
//                    files); stride: bytes from one row to the next, at
//                    least (width + 7) / 8
//   BitPageSurface   pages of 8 rows, one byte per column, the page's top
//                    row in the least significant bit (as most small
//                    monochrome display controllers keep their memory);
//                    stride: bytes from one page to the next, at least width
//
// A stride under those minimums (MinimumStride) makes an empty surface
// (Surface.h).

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>

#include "talmirex/font/Surface.h"

namespace talmirex {

class BitRowSurface : public detail::SurfaceFrame<BitRowSurface> {
public:
    BitRowSurface(void* pixels, int width, int height, std::ptrdiff_t stride, std::uint8_t colourMask = 15)
        : SurfaceFrame(pixels, width, height, stride), colourMask_(colourMask) {}

    std::uint8_t ColourMask() const { return colourMask_; }
    // A bit per pixel, the row padded to whole bytes.
    static constexpr std::ptrdiff_t MinimumStride(int width) { return (std::ptrdiff_t{width} + 7) / 8; }

    void PutInside(std::int16_t x, std::int16_t y, std::int16_t colour) {
        std::uint8_t& byte = Row(y)[x >> 3];
        const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
        byte = (colour & colourMask_) != 0 ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
    }
    std::uint16_t GetInside(std::int16_t x, std::int16_t y) const { return (unsigned{Row(y)[x >> 3]} >> (7 - (x & 7))) & 1u; }

private:
    std::uint8_t colourMask_;
};

class BitPageSurface : public detail::SurfaceFrame<BitPageSurface> {
public:
    BitPageSurface(void* pixels, int width, int height, std::ptrdiff_t stride, std::uint8_t colourMask = 15)
        : SurfaceFrame(pixels, width, height, stride), colourMask_(colourMask) {}

    std::uint8_t ColourMask() const { return colourMask_; }
    // A byte per column in each page of 8 rows.
    static constexpr std::ptrdiff_t MinimumStride(int width) { return width; }

    void PutInside(std::int16_t x, std::int16_t y, std::int16_t colour) {
        std::uint8_t& byte = Row(y >> 3)[x];
        const auto bit = static_cast<std::uint8_t>(1u << (y & 7));
        byte = (colour & colourMask_) != 0 ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
    }
    std::uint16_t GetInside(std::int16_t x, std::int16_t y) const { return (unsigned{Row(y >> 3)[x]} >> (y & 7)) & 1u; }

private:
    std::uint8_t colourMask_;
};

}  // namespace talmirex
