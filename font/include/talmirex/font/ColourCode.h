#pragma once
// The colour-code rule, applied afresh at every ink pixel.
//
//   0 .. 255          plain colour: PutPixel(code), the screen is not read
//   256 .. 259        read-modify-write: read p; if its test passes, read the
//                     pixel again and put that second value -1, +1, -4, +4
//                       256: p != 0   257: p < 4   258: p >= 4   259: p < 27
//                     (p is compared unsigned)
//   1000*m + s        vertical gradient, m = 1..8, start colour s = 0..255,
//                     d the row offset from the glyph's own top row:
//                       1: s + d      2: s - d      3: s + 2d     4: s - 2d
//                       5: s + 3d/2   6: s - 3d/2   7: s + d/2    8: s - d/2
//                     (d >= 0, so the halving is the floor)
//   anything else     no pixel
//
// Colours are 16-bit two's complement and go to PutPixel unchanged, also below
// 0 and above 15: the screen keeps colour AND 15.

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

// The colour of gradient steepness m (1..8) from start colour s at row offset d.
constexpr std::int16_t GradientStep(int steepness, int start, RowOffset d) {
    switch (steepness) {
        case 1: return Wrap16(start + d);
        case 2: return Wrap16(start - d);
        case 3: return Wrap16(start + 2 * d);
        case 4: return Wrap16(start - 2 * d);
        case 5: return Wrap16(start + (3 * d) / 2);
        case 6: return Wrap16(start - (3 * d) / 2);
        case 7: return Wrap16(start + d / 2);
        default: return Wrap16(start - d / 2);
    }
}

// Whether a read-modify-write code changes a pixel whose colour is p.
constexpr bool ReadModifyWritePasses(ColourCode code, std::uint16_t p) {
    switch (code) {
        case 256: return p != 0;
        case 257: return p < 4;
        case 258: return p >= 4;
        default: return p < 27;
    }
}

constexpr int ReadModifyWriteStep(ColourCode code) {
    switch (code) {
        case 256: return -1;
        case 257: return 1;
        case 258: return -4;
        default: return 4;
    }
}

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

// The colour that a plain or gradient code (the kinds that read nothing)
// gives the ink pixel at row offset d.
template <ColourKind Kind>
constexpr std::int16_t ColourWithoutReading(ColourCode code, RowOffset d) {
    static_assert(Kind == ColourKind::Plain || IsGradientKind<Kind>);
    if constexpr (Kind == ColourKind::Plain) {
        return code;
    } else {
        constexpr int steepness = static_cast<int>(Kind) - static_cast<int>(ColourKind::Rising1) + 1;
        return GradientStep(steepness, code - 1000 * steepness, d);
    }
}

// The pixel step, the one place the rule is applied: what one ink pixel at
// (x, y), row offset d, does to the target under a code of the given kind,
// evaluated afresh for this pixel.
template <ColourKind Kind, PixelTarget Target>
constexpr void PaintInkPixelAs(Target& target, ColourCode code, std::int16_t x, std::int16_t y, RowOffset d) {
    if constexpr (IsReadModifyWriteKind<Kind>) {
        constexpr ColourCode rmwCode = ReadModifyWriteCodeOf<Kind>;
        const auto before = static_cast<std::uint16_t>(target.GetPixel(x, y));
        if (!ReadModifyWritePasses(rmwCode, before)) return;
        const auto now = static_cast<std::uint16_t>(target.GetPixel(x, y));
        target.PutPixel(x, y, Wrap16(now + ReadModifyWriteStep(rmwCode)));
    } else if constexpr (Kind != ColourKind::None) {
        target.PutPixel(x, y, ColourWithoutReading<Kind>(code, d));
    }
    // ColourKind::None: the rule sets no pixel.
}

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

// The pixel step for any code: its kind found at this pixel.
template <PixelTarget Target>
inline void PaintInkPixel(Target& target, ColourCode code, std::int16_t x, std::int16_t y, RowOffset d) {
    WithColourKind(code, [&](auto kind) { PaintInkPixelAs<decltype(kind)::value>(target, code, x, y, d); });
}

}  // namespace talmirex
