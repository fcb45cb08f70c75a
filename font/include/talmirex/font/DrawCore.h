#pragma once
// The one drawing core behind all four text procedures: look each byte up,
// walk its GlyphCode column by column and hand every ink pixel to the pixel
// step. The target is a template parameter, so the per-pixel step inlines.
//
// Every ink pixel reaches the target, off-screen ones too; the target drops
// what falls outside. Blank runs are skipped in one step, ink runs are drawn
// a column stretch at a time; the target sees exactly the calls, in exactly
// the order, of a walk that visits the cells one by one.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "talmirex/font/ColourCode.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"

namespace talmirex {

// Hands the ink pixels of one column to the pixel step, top to bottom: bit r
// of `inkRows` is the cell at row offset r.
template <PixelTarget Target>
inline void PaintColumn(Target& target, ColourCode code, std::int16_t x, std::int16_t topY, std::uint64_t inkRows) {
    while (inkRows != 0) {
        const int rowOffset = std::countr_zero(inkRows);
        PaintInkPixel(target, code, x, Wrap16(topY + rowOffset), static_cast<RowOffset>(rowOffset));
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
template <PixelTarget Target>
inline void DrawGlyph(const GlyphCode& glyph, std::int16_t pen, std::int16_t baseY, ColourCode code,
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
                    PaintInkPixel(target, code, x, Wrap16(topY + rowOffset + k), static_cast<RowOffset>(rowOffset + k));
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
            PaintColumn(target, code, Wrap16(pen + column), topY, inkRows);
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
            PaintColumn(target, code, Wrap16(pen + column), topY, inkRows);
            inkRows = 0;
            rowOffset = 0;
            ++column;
            if (length == 0) break;
        }
    }
    PaintColumn(target, code, Wrap16(pen + column), topY, inkRows);
}

template <PixelTarget Target>
inline void DrawTextWith(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                         ColourCode code, std::int16_t spacing, Target& target) {
    const std::int16_t baseY = Wrap16(y - 1);
    std::int16_t pen = x;
    for (const std::uint8_t character : text) {
        const GlyphCode glyph = font.Lookup(character);
        DrawGlyph(glyph, pen, baseY, code, target);
        pen = Wrap16(pen + glyph.Width() + spacing + 1);
    }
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
