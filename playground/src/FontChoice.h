#pragma once
// The page's fonts: the font of 8, 12, 16 or 24 rows, or its extended font.

#include "talmirex/font/Fonts.h"
#include "talmirex/font/GlyphTable.h"

namespace talmirex::playground {

// The font of `rows` rows, its extended font where `latin1` is not 0;
// nullptr for no such font.
inline const GlyphTable* FontOf(int rows, int latin1) {
    return latin1 != 0 ? Latin1FontOfRows(rows) : FontOfRows(rows);
}

}  // namespace talmirex::playground
