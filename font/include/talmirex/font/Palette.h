#pragma once
// Colours for the surfaces that store colours rather than colour numbers
// (RGB565, RGBA8888): a palette maps a colour number, AND its mask, to one of
// up to 256 colours. Numbers past the colours given show opaque black.
//
// Read-modify-write colour codes need a colour number back from a pixel: it
// is the lowest colour number (one the mask can give) whose colour the pixel
// holds, and 0 where no entry matches.
//
// Two palettes are ready, both as the screen's 6-bit DAC values widened to 8
// bits as (v << 2) | (v >> 4), so that 0 stays 0 and 63 becomes 255:
//   GreyRampPalette       the sample screen: colour i is the grey 4 * i (0 is black)
//   ScreenDefaultPalette  the 16 colours the screen shows when it opens

#include "talmirex/RequiresCxx20.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "talmirex/base/DacIntensity.h"

namespace talmirex {

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

// An opaque colour from 6-bit DAC red, green and blue.
constexpr Rgba DacColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {WidenDacIntensity(red), WidenDacIntensity(green), WidenDacIntensity(blue), 255};
}

class Palette {
public:
    static constexpr std::size_t MaxColours = 256;

    // The first 256 of `colours`; colour numbers are taken AND `colourMask`.
    constexpr explicit Palette(std::span<const Rgba> colours, std::uint8_t colourMask = 15)
        : size_(static_cast<std::uint16_t>(colours.size() < MaxColours ? colours.size() : MaxColours)),
          colourMask_(colourMask) {
        for (std::size_t i = 0; i < size_; ++i) colours_[i] = colours[i];
    }

    constexpr std::size_t Size() const { return size_; }
    constexpr std::uint8_t ColourMask() const { return colourMask_; }

    constexpr Rgba ColourOf(std::int16_t colour) const { return colours_[static_cast<std::uint8_t>(colour & colourMask_)]; }

    // The lowest colour number the mask can give whose colour satisfies
    // `matches`, or 0.
    template <class Matches>
    constexpr std::uint16_t LowestNumberWhere(Matches&& matches) const {
        for (std::uint16_t number = 0; number < size_; ++number) {
            if ((number & colourMask_) == number && matches(colours_[number])) return number;
        }
        return 0;
    }
    constexpr std::uint16_t NumberOf(const Rgba& colour) const {
        return LowestNumberWhere([&](const Rgba& entry) { return entry == colour; });
    }

private:
    std::array<Rgba, MaxColours> colours_{};
    std::uint16_t size_;
    std::uint8_t colourMask_;
};

namespace detail {

constexpr std::array<Rgba, 16> GreyRampColours = [] {
    std::array<Rgba, 16> colours{};
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t grey = GreyRampIntensity(static_cast<unsigned>(i));
        colours[i] = DacColour(grey, grey, grey);
    }
    return colours;
}();

// The DAC registers the screen's colours 0 to 15 show when it opens (0 to 5,
// 20, 7, 56 to 63), in their power-on colours.
constexpr std::array<Rgba, 16> ScreenDefaultColours{{
    DacColour(0, 0, 0),    DacColour(0, 0, 42),   DacColour(0, 42, 0),   DacColour(0, 42, 42),
    DacColour(42, 0, 0),   DacColour(42, 0, 42),  DacColour(42, 21, 0),  DacColour(42, 42, 42),
    DacColour(21, 21, 21), DacColour(21, 21, 63), DacColour(21, 63, 21), DacColour(21, 63, 63),
    DacColour(63, 21, 21), DacColour(63, 21, 63), DacColour(63, 63, 21), DacColour(63, 63, 63),
}};

}  // namespace detail

inline constexpr Palette GreyRampPalette{detail::GreyRampColours};
inline constexpr Palette ScreenDefaultPalette{detail::ScreenDefaultColours};

}  // namespace talmirex
