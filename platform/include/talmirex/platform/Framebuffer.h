#pragma once
// Framebuffer of the 640 x 480, 16-colour mode.
//
// Each pixel holds a colour number 0..15 (the four bit planes of the adapter,
// kept here as one byte per pixel). What a person sees is that number sent
// through the attribute palette and then the DAC. Writes keep colour AND 15;
// a position outside the screen is dropped, and a read outside returns 0
// without touching memory outside the screen.

#include "talmirex/RequiresCxx20.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "talmirex/base/ScreenGeometry.h"

namespace talmirex::platform {

// One pixel's colour number. An enum rather than a plain byte: stores through
// a character type may alias anything, which would make the compiler reload
// every other value around the per-pixel loop.
enum class ColourNumber : std::uint8_t {};

class Framebuffer {
public:
    static constexpr int Width = graph::ScreenWidth;
    static constexpr int Height = graph::ScreenHeight;

    static constexpr bool OnScreen(std::int16_t x, std::int16_t y) {
        return static_cast<std::uint16_t>(x) < Width && static_cast<std::uint16_t>(y) < Height;
    }

    void Clear() { pixels_.fill(ColourNumber{0}); }

    void Put(std::int16_t x, std::int16_t y, std::int16_t colour) {
        if (OnScreen(x, y)) pixels_[Offset(x, y)] = static_cast<ColourNumber>(colour & 15);
    }

    std::uint8_t Get(std::int16_t x, std::int16_t y) const {
        return OnScreen(x, y) ? static_cast<std::uint8_t>(pixels_[Offset(x, y)]) : 0;
    }

    // The pixels row by row, one colour number per byte.
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    std::uint8_t* Data() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }

    static constexpr std::size_t Offset(std::int16_t x, std::int16_t y) {
        return static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x);
    }

private:
    std::array<ColourNumber, static_cast<std::size_t>(Width) * Height> pixels_{};
};

}  // namespace talmirex::platform
