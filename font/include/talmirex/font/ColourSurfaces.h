#pragma once
// Surfaces that store colours, through a Palette (Palette.h), over the
// caller's memory:
//
//   Rgb565Surface         16-bit pixels, 5 bits red, 6 green, 5 blue, in the
//                         machine's own byte order
//   Rgb565SwappedSurface  the same with the two bytes of every pixel swapped
//                         (big-endian words on a little-endian machine, as
//                         many small display controllers take them)
//   Rgba8888Surface       4 bytes per pixel: red, green, blue, alpha, in that
//                         order in memory on every machine
//
// The stride is at least 2 x width bytes for the RGB565 surfaces, 4 x width
// for Rgba8888Surface (MinimumStride; a smaller one makes an empty surface,
// Surface.h).
//
// A pixel gets the palette's colour of the colour number; for the
// read-modify-write codes it reads back as the lowest colour number whose
// colour it holds (in the pixel's own format), else 0. The surface keeps a
// pointer to the palette: the palette must outlive it.
//
//   std::vector<std::uint8_t> rgba(4 * 200 * 50);
//   talmirex::Rgba8888Surface surface(rgba.data(), 200, 50, 4 * 200, talmirex::GreyRampPalette);

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "talmirex/font/Palette.h"
#include "talmirex/font/Surface.h"

namespace talmirex {

// A colour as a host-order RGB565 value: the top bits of each gun.
constexpr std::uint16_t Rgb565Of(const Rgba& colour) {
    return static_cast<std::uint16_t>(((colour.red >> 3) << 11) | ((colour.green >> 2) << 5) | (colour.blue >> 3));
}

namespace detail {

template <bool Swapped>
class BasicRgb565Surface : public SurfaceFrame<BasicRgb565Surface<Swapped>> {
    using Frame = SurfaceFrame<BasicRgb565Surface<Swapped>>;

public:
    BasicRgb565Surface(void* pixels, int width, int height, std::ptrdiff_t stride, const Palette& palette)
        : Frame(pixels, width, height, stride), palette_(&palette) {}

    const Palette& ColourPalette() const { return *palette_; }
    // Two bytes per pixel.
    static constexpr std::ptrdiff_t MinimumStride(int width) { return 2 * std::ptrdiff_t{width}; }

    void PutInside(std::int16_t x, std::int16_t y, std::int16_t colour) {
        const std::uint16_t value = Stored(Rgb565Of(palette_->ColourOf(colour)));
        std::memcpy(this->Row(y) + 2 * static_cast<std::ptrdiff_t>(x), &value, 2);
    }
    std::uint16_t GetInside(std::int16_t x, std::int16_t y) const {
        std::uint16_t value;
        std::memcpy(&value, this->Row(y) + 2 * static_cast<std::ptrdiff_t>(x), 2);
        const std::uint16_t rgb565 = Stored(value);
        return palette_->LowestNumberWhere([rgb565](const Rgba& entry) { return Rgb565Of(entry) == rgb565; });
    }

private:
    // Host order to memory order and back: the same swap both ways.
    static constexpr std::uint16_t Stored(std::uint16_t value) {
        if constexpr (Swapped) return static_cast<std::uint16_t>((value << 8) | (value >> 8));
        return value;
    }

    const Palette* palette_;
};

}  // namespace detail

using Rgb565Surface = detail::BasicRgb565Surface<false>;
using Rgb565SwappedSurface = detail::BasicRgb565Surface<true>;

class Rgba8888Surface : public detail::SurfaceFrame<Rgba8888Surface> {
public:
    Rgba8888Surface(void* pixels, int width, int height, std::ptrdiff_t stride, const Palette& palette)
        : SurfaceFrame(pixels, width, height, stride), palette_(&palette) {}

    const Palette& ColourPalette() const { return *palette_; }
    // Four bytes per pixel.
    static constexpr std::ptrdiff_t MinimumStride(int width) { return 4 * std::ptrdiff_t{width}; }

    void PutInside(std::int16_t x, std::int16_t y, std::int16_t colour) {
        const Rgba value = palette_->ColourOf(colour);
        std::uint8_t* const pixel = Row(y) + 4 * static_cast<std::ptrdiff_t>(x);
        pixel[0] = value.red;
        pixel[1] = value.green;
        pixel[2] = value.blue;
        pixel[3] = value.alpha;
    }
    std::uint16_t GetInside(std::int16_t x, std::int16_t y) const {
        const std::uint8_t* const pixel = Row(y) + 4 * static_cast<std::ptrdiff_t>(x);
        return palette_->NumberOf({pixel[0], pixel[1], pixel[2], pixel[3]});
    }

private:
    const Palette* palette_;
};

}  // namespace talmirex
