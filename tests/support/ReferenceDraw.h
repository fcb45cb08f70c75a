#pragma once
// The walk cell by cell, one visited cell at a time, as simple as it can be
// written: the oracle for the drawing core's stretch-at-a-time walk, in the
// tests and in the fuzz target that draws run-time tables.

#include <cstdint>

#include "talmirex/font/DrawCore.h"

namespace talmirex::testing {

template <class Target>
void ReferenceDraw(const GlyphTable& font, const TextString& text, int x, int y, int code, int spacing, Target& target) {
    const int baseY = Wrap16(y - 1);
    int pen = x;
    for (const std::uint8_t character : text) {
        const GlyphCode glyph = font.Lookup(character);
        int column = 0;
        int row = glyph.TopRow();
        bool ink = glyph.StartsWithInk();
        for (std::size_t run = 0; run < glyph.RunCount(); ++run) {
            for (int cell = 0; cell < glyph.Run(run); ++cell) {
                if (ink) {
                    PaintInkPixel(target, static_cast<ColourCode>(code), Wrap16(pen + column), Wrap16(baseY + row),
                                  static_cast<RowOffset>(row - glyph.TopRow()));
                }
                if (++row > glyph.BottomRow()) {
                    row = glyph.TopRow();
                    ++column;
                }
            }
            ink = !ink;
        }
        pen = Wrap16(pen + glyph.Width() + spacing + 1);
    }
}

}  // namespace talmirex::testing
