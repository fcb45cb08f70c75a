#pragma once
// The cell of a GlyphCode as the drawing core draws it.

#include "talmirex/font/GlyphCode.h"
#include "talmirex/fontfile/GlyphCell.h"

namespace talmirex::fontfile {

// Exactly the ink pixels DrawTextN sets for the glyph, drawn through the
// drawing core. Ink that a code's runs would put past its cell (no checked
// table has such) is left out.
GlyphCell CellOf(const GlyphCode& glyph);

}  // namespace talmirex::fontfile
