#include "talmirex/fontfile/DrawnCell.h"

#include <string_view>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/TextString.h"

namespace talmirex::fontfile {

namespace {

// Draws into a cell: screen column = cell column, screen row = font row.
class CellTarget {
public:
    explicit CellTarget(GlyphCell& cell) : cell_(cell) {}

    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t /*colour*/) {
        if (x < 0 || x >= cell_.columns || y < cell_.topRow || y > cell_.bottomRow) return;
        cell_.ink[static_cast<std::size_t>(y - cell_.topRow) * static_cast<std::size_t>(cell_.columns) +
                  static_cast<std::size_t>(x)] = 1;
    }
    std::uint16_t GetPixel(std::int16_t /*x*/, std::int16_t /*y*/) const { return 0; }

private:
    GlyphCell& cell_;
};

}  // namespace

GlyphCell CellOf(const GlyphTable& font, std::uint8_t character) {
    const GlyphCode glyph = font.Lookup(character);
    GlyphCell cell;
    cell.columns = glyph.Columns();
    cell.topRow = glyph.TopRow();
    cell.bottomRow = glyph.BottomRow();
    cell.ink.assign(static_cast<std::size_t>(cell.columns) * static_cast<std::size_t>(cell.Rows()), 0);
    CellTarget target(cell);
    // At x 0 and y 1, font row r lands on screen row r.
    const char byte = static_cast<char>(character);
    DrawTextWith(font, TextString(std::string_view(&byte, 1)), 0, 1, 15, 0, target);
    return cell;
}

}  // namespace talmirex::fontfile
