#pragma once
// A glyph's cell as a picture: which of its columns x rows are ink. Font
// files store glyphs this way, so both directions go through it: the BDF
// writer takes the cells of a table (DrawnCell.h), the font-file reader makes
// cells from a file's bitmaps.

#include "talmirex/RequiresCxx20.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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
    bool AnyInk() const {
        return std::any_of(ink.begin(), ink.end(), [](std::uint8_t pixel) { return pixel != 0; });
    }
};

}  // namespace talmirex::fontfile
