#pragma once
// The one drawing core behind all four text procedures: look each byte up,
// walk its GlyphCode column by column and hand every ink pixel to the pixel
// step. The target is a template parameter, so the per-pixel step inlines.
//
// Every ink pixel reaches the target, off-screen ones too; the target drops
// what falls outside. Blank runs are skipped in one step, and the ink is
// handed on a column at a time; the target sees exactly the calls, in exactly
// the order, of a walk that visits the cells one by one. The pixel step is
// chosen once per call from the kind of colour code (ColourKindOf), and it
// evaluates the rule afresh at every ink pixel.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "talmirex/font/ColourCode.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"

namespace talmirex {

// Hands the ink pixels of one column to the pixel step, top to bottom: bit r
// of `inkRows` is the cell at row offset r.
template <ColourKind Kind, PixelTarget Target>
inline void PaintColumn(Target& target, ColourCode code, std::int16_t x, std::int16_t topY, std::uint64_t inkRows) {
    while (inkRows != 0) {
        const int rowOffset = std::countr_zero(inkRows);
        PaintInkPixelAs<Kind>(target, code, x, Wrap16(topY + rowOffset), static_cast<RowOffset>(rowOffset));
        inkRows &= inkRows - 1;
    }
}

// Draws one glyph with its column 0 on screen column `pen`; `baseY` is the
// screen row of cell row 0 (the call's y - 1).
//
// The runs are decoded into one bit mask per column, and each column's ink is
// handed on once the walk leaves it: the same pixels in the same order as a
// cell-by-cell walk, with a branch per column instead of one per run and
// cell. Cells of more than 64 rows (no table has them) take the walk a column
// stretch at a time instead.
template <ColourKind Kind, PixelTarget Target>
inline void DrawGlyphByColumns(const GlyphCode& glyph, std::int16_t pen, std::int16_t baseY, ColourCode code,
                               Target& target) {
    const int rows = glyph.Rows();
    const std::int16_t topY = Wrap16(baseY + glyph.TopRow());  // screen row of the glyph's top row
    const std::size_t runs = glyph.RunCount();
    int column = 0;
    int rowOffset = 0;  // the cursor's row minus the top row
    bool ink = glyph.StartsWithInk();

    if (rows > 64) [[unlikely]] {
        for (std::size_t run = 0; run < runs; ++run, ink = !ink) {
            for (int length = glyph.Run(run); length > 0;) {
                const int stretch = std::min(length, rows - rowOffset);
                const std::int16_t x = Wrap16(pen + column);
                for (int k = 0; ink && k < stretch; ++k) {
                    PaintInkPixelAs<Kind>(target, code, x, Wrap16(topY + rowOffset + k), static_cast<RowOffset>(rowOffset + k));
                }
                length -= stretch;
                rowOffset += stretch;
                if (rowOffset == rows) {
                    rowOffset = 0;
                    ++column;
                }
            }
        }
        return;
    }

    std::uint64_t inkRows = 0;
    for (std::size_t run = 0; run < runs; ++run, ink = !ink) {
        int length = glyph.Run(run);
        if (length <= 0) continue;
        if (!ink) {
            // A blank run moves the cursor only: a column at a time, never a cell.
            rowOffset += length;
            if (rowOffset < rows) continue;
            PaintColumn<Kind>(target, code, Wrap16(pen + column), topY, inkRows);
            inkRows = 0;
            do {
                rowOffset -= rows;
                ++column;
            } while (rowOffset >= rows);
            continue;
        }
        for (;;) {
            const int stretch = std::min(length, rows - rowOffset);
            inkRows |= (~std::uint64_t{0} >> (64 - stretch)) << rowOffset;
            length -= stretch;
            rowOffset += stretch;
            if (rowOffset < rows) break;
            PaintColumn<Kind>(target, code, Wrap16(pen + column), topY, inkRows);
            inkRows = 0;
            rowOffset = 0;
            ++column;
            if (length == 0) break;
        }
    }
    PaintColumn<Kind>(target, code, Wrap16(pen + column), topY, inkRows);
}

namespace drawcore {

// Pixels of each run character: its code minus 60h, none for 60h and below.
inline constexpr std::array<std::uint8_t, 256> RunPixels = [] {
    std::array<std::uint8_t, 256> pixels{};
    for (int code = 0; code < 256; ++code) pixels[code] = static_cast<std::uint8_t>(code > 0x60 ? code - 0x60 : 0);
    return pixels;
}();

// Bit i of the result is the parity of bits 0 to i of `bits`.
constexpr std::uint64_t PrefixParity(std::uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

}  // namespace drawcore

// Draws one glyph with its column 0 on screen column `pen`; `baseY` is the
// screen row of cell row 0 (the call's y - 1), with the pixel step of codes
// of kind `Kind`.
//
// Glyphs whose runs cover at most 64 cells (every glyph of the 8-row font but
// one) are decoded without a branch per run: each run's last cell is marked
// in one 64-bit word, a prefix parity turns the marks into the ink cells of
// the walk, and the ink is handed on a column at a time, each column's rows
// top to bottom: the order of the cell-by-cell walk. Other glyphs take the
// column walk above.
template <ColourKind Kind, PixelTarget Target>
inline void DrawGlyphAs(const GlyphCode& glyph, std::int16_t pen, std::int16_t baseY, ColourCode code, Target& target) {
    const int rows = glyph.Rows();
    if (rows >= 1 && glyph.Columns() * rows <= 64 && glyph.RunCount() > 0 && glyph.Run(0) > 0) [[likely]] {
        const std::string_view text = glyph.Text();
        const auto* run = reinterpret_cast<const unsigned char*>(text.data()) + GlyphCode::HeaderLength;
        const auto* const end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
        // Bit c marks that the state flips after cell c. The first run is not
        // empty, so no flip comes before cell 0.
        std::uint64_t flips = 0;
        unsigned last = ~0u;  // the last cell of the runs so far
#pragma GCC unroll 4
        for (; run != end; ++run) {
            last += drawcore::RunPixels[*run];
            flips ^= std::uint64_t{1} << (last & 63);
        }
        const unsigned cells = last + 1;  // cells the runs cover, at least 1
        if (cells <= 64) {
            std::uint64_t ink = drawcore::PrefixParity(flips) << 1;
            if (glyph.StartsWithInk()) ink = ~ink;
            ink &= ~std::uint64_t{0} >> (64 - cells);
            const std::int16_t topY = Wrap16(baseY + glyph.TopRow());
            const int shift = std::min(rows, 64) - 1;
            const std::uint64_t columnMask = ~std::uint64_t{0} >> (63 - shift);
            std::int16_t x = pen;
            while (ink != 0) {
                std::uint64_t column = ink & columnMask;
                while (column != 0) {
                    const int rowOffset = std::countr_zero(column);
                    column &= column - 1;
                    PaintInkPixelAs<Kind>(target, code, x, Wrap16(topY + rowOffset), static_cast<RowOffset>(rowOffset));
                }
                ink = (ink >> 1) >> shift;
                x = Wrap16(x + 1);
            }
            return;
        }
    }
    DrawGlyphByColumns<Kind>(glyph, pen, baseY, code, target);
}

// Flattened, so that the glyph walk and the target's pixel calls inline into
// the loop over the characters, also where the target comes from another
// library (under link-time optimisation).
template <ColourKind Kind, PixelTarget Target>
[[gnu::flatten]] inline void DrawTextAs(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y, ColourCode code,
                       std::int16_t spacing, Target& target) {
    const std::int16_t baseY = Wrap16(y - 1);
    std::int16_t pen = x;
    for (const std::uint8_t character : text) {
        const GlyphCode glyph = font.Lookup(character);
        DrawGlyphAs<Kind>(glyph, pen, baseY, code, target);
        pen = Wrap16(pen + glyph.Width() + spacing + 1);
    }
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

// One glyph under any code.
template <PixelTarget Target>
inline void DrawGlyph(const GlyphCode& glyph, std::int16_t pen, std::int16_t baseY, ColourCode code, Target& target) {
    WithColourKind(code, [&](auto kind) { DrawGlyphAs<decltype(kind)::value>(glyph, pen, baseY, code, target); });
}

// A whole text: the pixel step is chosen once for the call from the code's
// kind, and applied afresh at every ink pixel.
template <PixelTarget Target>
inline void DrawTextWith(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                         ColourCode code, std::int16_t spacing, Target& target) {
    WithColourKind(code, [&](auto kind) { DrawTextAs<decltype(kind)::value>(font, text, x, y, code, spacing, target); });
}

// The pen position after the text: the sum of W + 1 + spacing over its
// glyphs. The text procedures do not return it; callers that place things
// after a text compute it here.
inline std::int16_t PenAfter(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t spacing) {
    std::int16_t pen = x;
    for (const std::uint8_t character : text) pen = Wrap16(pen + font.Lookup(character).Width() + spacing + 1);
    return pen;
}

}  // namespace talmirex
