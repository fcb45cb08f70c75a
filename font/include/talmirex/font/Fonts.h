#pragma once
// The four glyph tables, one per font size.

#include "talmirex/font/GlyphTable.h"

namespace talmirex {

extern const GlyphTable Font8;
extern const GlyphTable Font12;
extern const GlyphTable Font16;
extern const GlyphTable Font24;

// The table of the font with this many rows (8, 12, 16 or 24), or nullptr.
const GlyphTable* FontOfRows(int rows);

}  // namespace talmirex
