#pragma once
// A glyph's cell as a picture: which of its columns x rows the drawing core
// inks. Font files store glyphs this way, so both directions go through it:
// the BDF writer takes the cells of a table, the font-file reader makes
// cells from a file's bitmaps.

#include <cstdint>
#include <vector>

#include "talmirex/font/GlyphCode.h"

namespace talmirex::fontfile {

struct GlyphCell {
    int columns = 0;
    int topRow = 0;     // in font rows: row 1 lies on the y of a text call
    int bottomRow = 0;
    std::vector<std::uint8_t> ink;  // columns x rows, row by row from the top; 1 is ink

    int Rows() const { return bottomRow - topRow + 1; }
    bool Ink(int column, int row) const {
        return ink[static_cast<std::size_t>(row - topRow) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(column)] != 0;
    }
    bool AnyInk() const;
};

// The cell of a GlyphCode, drawn through the drawing core: exactly the ink
// pixels DrawTextN sets for it. Ink that a code's runs would put past its
// cell (no checked table has such) is left out.
GlyphCell CellOf(const GlyphCode& glyph);

}  // namespace talmirex::fontfile
