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
#include <cstdint>

#include "talmirex/font/ColourCode.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"

namespace talmirex {

// Draws one glyph with its column 0 on screen column `pen`; `baseY` is the
// screen row of cell row 0 (the call's y - 1).
template <PixelTarget Target>
inline void DrawGlyph(const GlyphCode& glyph, std::int16_t pen, std::int16_t baseY, ColourCode code,
                      Target& target) {
    const int top = glyph.TopRow();
    const int bottom = glyph.BottomRow();
    const int rows = bottom - top + 1;
    int column = 0;
    int row = top;
    bool ink = glyph.StartsWithInk();
    for (std::size_t run = 0; run < glyph.RunCount(); ++run, ink = !ink) {
        int length = glyph.Run(run);
        if (length <= 0) continue;
        if (!ink) {
            const int offset = row - top + length;
            column += offset / rows;
            row = top + offset % rows;
            continue;
        }
        while (length > 0) {
            const int stretch = std::min(length, bottom - row + 1);
            const std::int16_t x = Wrap16(pen + column);
            for (int r = row; r < row + stretch; ++r) {
                PaintInkPixel(target, code, x, Wrap16(baseY + r), static_cast<RowOffset>(r - top));
            }
            length -= stretch;
            row += stretch;
            if (row > bottom) {
                row = top;
                ++column;
            }
        }
    }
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
