#pragma once
// The DAC's colour intensities: 6 bits a gun (0 to 63), shown as 8 bits by
// repeating the top bits, (v << 2) | (v >> 4), so that 0 stays 0 and 63
// becomes 255; and the sample screen's grey ramp, colour i shown as the
// grey 4 * i on all three guns (0 black, 15 the grey 60).

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

namespace talmirex {

constexpr std::uint8_t WidenDacIntensity(std::uint8_t sixBits) {
    return static_cast<std::uint8_t>(((sixBits & 63) << 2) | ((sixBits & 63) >> 4));
}

// The 6-bit grey of colour `colour` (0 to 15) on the grey ramp.
constexpr std::uint8_t GreyRampIntensity(unsigned colour) { return static_cast<std::uint8_t>(4 * (colour & 15)); }

}  // namespace talmirex
