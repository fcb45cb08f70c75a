#pragma once
// The four glyph tables, one per font size.

#include "talmirex/font/GlyphTable.h"

namespace talmirex {

extern const GlyphTable Font8;
extern const GlyphTable Font12;
extern const GlyphTable Font16;
extern const GlyphTable Font24;

}  // namespace talmirex
