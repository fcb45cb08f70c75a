#pragma once
// The kinds of colour code: what a ColourCode is, which kind of code it is
// (ColourKindOf), and the kind as a constant for drawing loops that choose
// their pixel step once per call (WithColourKind). The rule itself, what
// each code does to an ink pixel, is the drawing core's (DrawCore.h).
//
//   0 .. 255      plain colour          256 .. 259    read-modify-write
//   1000*m + s    gradient, m = 1..8    anything else no pixel

#include "talmirex/RequiresCxx20.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "talmirex/font/Wrap16.h"

namespace talmirex {

using ColourCode = std::int16_t;
using RowOffset = std::int16_t;

// Anything the text procedures can draw on.
template <class T>
concept PixelTarget = requires(T& target, std::int16_t x, std::int16_t y, std::int16_t colour) {
    target.PutPixel(x, y, colour);
    { target.GetPixel(x, y) } -> std::convertible_to<std::uint16_t>;
};

constexpr bool IsPlainColour(ColourCode code) { return static_cast<std::uint16_t>(code) <= 255; }
constexpr bool IsReadModifyWrite(ColourCode code) { return code >= 256 && code <= 259; }

// The kinds of code, for drawing loops that choose their pixel step once per
// call (PaintInkPixelAs<ColourKindOf(code)>), without testing at each pixel
// which kind the code is.
enum class ColourKind : std::uint8_t {
    Plain,
    Lower1,        // 256
    Raise1,        // 257
    Lower4,        // 258
    Raise4,        // 259
    Rising1,       // 1000 .. 1255
    Falling1,      // 2000 .. 2255
    Rising2,       // 3000 .. 3255
    Falling2,      // 4000 .. 4255
    Rising3Per2,   // 5000 .. 5255
    Falling3Per2,  // 6000 .. 6255
    Rising1Per2,   // 7000 .. 7255
    Falling1Per2,  // 8000 .. 8255
    None,
};

constexpr ColourKind ColourKindOf(ColourCode code) {
    if (IsPlainColour(code)) return ColourKind::Plain;
    if (IsReadModifyWrite(code)) return static_cast<ColourKind>(static_cast<int>(ColourKind::Lower1) + (code - 256));
    if (code < 1000) return ColourKind::None;
    const int steepness = code / 1000;
    if (steepness > 8 || code - 1000 * steepness > 255) return ColourKind::None;
    return static_cast<ColourKind>(static_cast<int>(ColourKind::Rising1) + steepness - 1);
}

// What a code of the given kind does to an ink pixel, as constants.
template <ColourKind Kind>
inline constexpr bool IsReadModifyWriteKind = Kind >= ColourKind::Lower1 && Kind <= ColourKind::Raise4;
template <ColourKind Kind>
inline constexpr bool IsGradientKind = Kind >= ColourKind::Rising1 && Kind <= ColourKind::Falling1Per2;

// The code of a read-modify-write kind.
template <ColourKind Kind>
inline constexpr ColourCode ReadModifyWriteCodeOf =
    static_cast<ColourCode>(256 + (static_cast<int>(Kind) - static_cast<int>(ColourKind::Lower1)));

// Calls f with the code's kind as a compile-time constant.
template <class F>
inline void WithColourKind(ColourCode code, F&& f) {
    switch (ColourKindOf(code)) {
        case ColourKind::Plain: return f(std::integral_constant<ColourKind, ColourKind::Plain>{});
        case ColourKind::Lower1: return f(std::integral_constant<ColourKind, ColourKind::Lower1>{});
        case ColourKind::Raise1: return f(std::integral_constant<ColourKind, ColourKind::Raise1>{});
        case ColourKind::Lower4: return f(std::integral_constant<ColourKind, ColourKind::Lower4>{});
        case ColourKind::Raise4: return f(std::integral_constant<ColourKind, ColourKind::Raise4>{});
        case ColourKind::Rising1: return f(std::integral_constant<ColourKind, ColourKind::Rising1>{});
        case ColourKind::Falling1: return f(std::integral_constant<ColourKind, ColourKind::Falling1>{});
        case ColourKind::Rising2: return f(std::integral_constant<ColourKind, ColourKind::Rising2>{});
        case ColourKind::Falling2: return f(std::integral_constant<ColourKind, ColourKind::Falling2>{});
        case ColourKind::Rising3Per2: return f(std::integral_constant<ColourKind, ColourKind::Rising3Per2>{});
        case ColourKind::Falling3Per2: return f(std::integral_constant<ColourKind, ColourKind::Falling3Per2>{});
        case ColourKind::Rising1Per2: return f(std::integral_constant<ColourKind, ColourKind::Rising1Per2>{});
        case ColourKind::Falling1Per2: return f(std::integral_constant<ColourKind, ColourKind::Falling1Per2>{});
        case ColourKind::None: return f(std::integral_constant<ColourKind, ColourKind::None>{});
    }
}

}  // namespace talmirex
