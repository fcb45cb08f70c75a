#pragma once
// Measuring a text before drawing it, for centring, right-aligning and
// placing lines. Every call takes the same font, text and spacing as
// DrawTextWith and follows its rules exactly:
//
//   GlyphAdvance(font, character, spacing)  how far one glyph moves the pen: W + 1 + spacing
//   PenAdvance(font, text, spacing)         how far the whole text moves it (may be negative)
//   PenAfter(font, text, x, spacing)        the pen's position after the text, wrapped in 16 bits
//                                           as the text procedures move it
//   InkBox(font, text, x, y, spacing)       the smallest rectangle holding every ink pixel of
//                                           the text drawn at (x, y), in screen coordinates,
//                                           before any 16-bit wrap; empty where nothing is ink
//   RowsOf(font)                            the first and last row of the font's cells and the
//                                           row its letters stand on
//
// The rows are font rows: row r of a glyph drawn at y lies on screen row
// y - 1 + r. The fonts' rows:
//
//   Font8   rows 1 to 9, baseline 8      Font16  rows 1 to 17, baseline 16
//   Font12  rows 1 to 13, baseline 12    Font24  rows 0 to 26, baseline 24
//
// So a text stands on screen row b when drawn at y = b + 1 - baselineRow.
// The box moves with x and y: measured at (0, 0), a text is centred in a
// width w by x = (w - box.Width()) / 2 - box.left, and its ink ends just left
// of column r at x = r - box.right.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"

namespace talmirex {

struct FontRows {
    int firstRow;     // the top row of the highest cell, the default glyph's included
    int lastRow;      // the bottom row of the lowest cell
    int baselineRow;  // the row the letters stand on
    friend constexpr bool operator==(const FontRows&, const FontRows&) = default;
};

constexpr FontRows RowsOf(const GlyphTable& font) {
    FontRows rows{font.Lookup(0).TopRow(), font.Lookup(0).BottomRow(), font.BaselineRow()};
    for (int byte = 1; byte < 256; ++byte) {
        const GlyphCode glyph = font.Lookup(static_cast<std::uint8_t>(byte));
        if (glyph.TopRow() < rows.firstRow) rows.firstRow = glyph.TopRow();
        if (glyph.BottomRow() > rows.lastRow) rows.lastRow = glyph.BottomRow();
    }
    return rows;
}

// The pen's move after one glyph: its W + 1 columns plus the spacing.
constexpr int GlyphAdvance(const GlyphCode& glyph, int spacing) { return glyph.Columns() + spacing; }
constexpr int GlyphAdvance(const GlyphTable& font, std::uint8_t character, std::int16_t spacing) {
    return GlyphAdvance(font.Lookup(character), spacing);
}

constexpr int PenAdvance(const GlyphTable& font, const TextString& text, std::int16_t spacing) {
    int advance = 0;
    for (const std::uint8_t character : text) advance += GlyphAdvance(font, character, spacing);
    return advance;
}

constexpr std::int16_t PenAfter(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t spacing) {
    return Wrap16(x + PenAdvance(font, text, spacing));
}

// The ink of one glyph drawn with column 0 at x 0 and row 0 at y 0: columns
// from 0, rows in font rows. Empty for a glyph without ink.
inline Rect GlyphInkBox(const GlyphCode& glyph) {
    Rect box;
    bool any = false;
    detail::WalkGlyph(glyph, [&](int column, int rowOffset) {
        const int row = glyph.TopRow() + rowOffset;
        if (!any) {
            box = {column, row, column + 1, row + 1};
            any = true;
            return;
        }
        box = Union(box, {column, row, column + 1, row + 1});
    });
    return box;
}

inline Rect InkBox(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                   std::int16_t spacing) {
    Rect box;
    int pen = x;
    const int rowZero = y - 1;  // the screen row of font row 0
    for (const std::uint8_t character : text) {
        const GlyphCode glyph = font.Lookup(character);
        const Rect ink = GlyphInkBox(glyph);
        if (!ink.Empty()) box = Union(box, {pen + ink.left, rowZero + ink.top, pen + ink.right, rowZero + ink.bottom});
        pen += GlyphAdvance(glyph, spacing);
    }
    return box;
}

}  // namespace talmirex
