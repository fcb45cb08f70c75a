#pragma once
// 16-bit two's-complement wrap-around for positions and colours.
//
// The text procedures add pen positions, columns and colour steps in 16 bits
// and never test for overflow: 32767 + 1 is -32768. Signed overflow is
// undefined in C++, so every such sum is computed in a wider type and brought
// back here through uint16_t, which C++20 defines as modular.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

namespace talmirex {

constexpr std::int16_t Wrap16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace talmirex
