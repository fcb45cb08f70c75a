#pragma once
// The definition as a test states it: the drawing core's one walk of each
// glyph's runs (WalkGlyph) and the colour rule looked up afresh at every ink
// pixel (PaintInkPixel), every ink pixel handed to the target, off its area
// too, the pen moved by W + 1 + spacing in 16 bits. The oracle for the
// drawing core's clipped walk and for the fast tier, in the tests and in the
// fuzz targets that draw run-time tables.

#include <cstdint>

#include "talmirex/font/DrawCore.h"

namespace talmirex::testing {

template <class Target>
void ReferenceDraw(const GlyphTable& font, const TextString& text, int x, int y, int code, int spacing, Target& target) {
    const int baseY = Wrap16(y - 1);
    int pen = x;
    for (const std::uint8_t character : text) {
        const GlyphCode glyph = font.Lookup(character);
        const int topY = baseY + glyph.TopRow();
        detail::WalkGlyph(glyph, [&](int column, int rowOffset) {
            PaintInkPixel(target, static_cast<ColourCode>(code), Wrap16(pen + column), Wrap16(topY + rowOffset),
                          static_cast<RowOffset>(rowOffset));
        });
        pen = Wrap16(pen + glyph.Width() + spacing + 1);
    }
}

}  // namespace talmirex::testing
