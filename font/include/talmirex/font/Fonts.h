#pragma once
// The four glyph tables, one per font size, and the four extended fonts.
//
// Font8 ... Font24 are the fonts the text procedures DrawText8 ... DrawText24
// draw: letters, digits, the space and seventeen marks (and "@" at 8 rows);
// every other byte draws the default glyph, blank and 6 columns wide.
//
// Font8Latin1 ... Font24Latin1 hold every glyph of their font's table
// unchanged and a glyph for every other printable byte (CodePage.h): the rest
// of printable ASCII, 80h to 9Fh as Windows-1252 has them, and ISO 8859-1's
// A0h to FFh, drawn in the font's own design. The control bytes (00h to 1Fh,
// 7Fh) and the five bytes Windows-1252 leaves undefined keep the default
// glyph. FontBytesFromUtf8 (Utf8.h) turns UTF-8 text into their bytes.

#include "talmirex/RequiresCxx20.h"

#include "talmirex/font/GlyphTable.h"

namespace talmirex {

extern const GlyphTable Font8;
extern const GlyphTable Font12;
extern const GlyphTable Font16;
extern const GlyphTable Font24;

extern const GlyphTable Font8Latin1;
extern const GlyphTable Font12Latin1;
extern const GlyphTable Font16Latin1;
extern const GlyphTable Font24Latin1;

// The table of the font with this many rows (8, 12, 16 or 24), or nullptr.
const GlyphTable* FontOfRows(int rows);

// The extended font with this many rows (8, 12, 16 or 24), or nullptr.
const GlyphTable* Latin1FontOfRows(int rows);

}  // namespace talmirex
