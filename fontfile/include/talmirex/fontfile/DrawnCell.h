#pragma once
// The cell of a table's glyph as the drawing core draws it.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

#include "talmirex/font/GlyphTable.h"
#include "talmirex/fontfile/GlyphCell.h"

namespace talmirex::fontfile {

// The cell of the glyph `font` draws for `character` (its default glyph
// where the byte has no entry), with exactly the ink pixels DrawTextN sets
// for it: drawn through the drawing core.
GlyphCell CellOf(const GlyphTable& font, std::uint8_t character);

}  // namespace talmirex::fontfile
