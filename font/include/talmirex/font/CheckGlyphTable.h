#pragma once
// The way in for glyph codes made while the program runs (read from a font
// file, drawn by the user, made up by a test): CheckGlyphTable gives either
// a GlyphTable the drawing core can draw, or the first problem, with the
// glyph, the byte and a reason. Nothing else makes a GlyphTable at run time,
// so a malformed code never reaches the core.
//
//   const std::array<talmirex::GlyphEntry, 2> entries{{{'A', "BBI1..."}, {'B', "..."}}};
//   const talmirex::GlyphTableCheck checked = talmirex::CheckGlyphTable(entries);
//   if (!checked.table) { std::cerr << talmirex::Describe(checked.problem) << '\n'; return 1; }
//   talmirex::DrawTextWith(*checked.table, "AB", 10, 20, 15, 1, surface);
//
// A code is refused when it has fewer than 5 or more than 255 bytes, when
// its width, top-row or bottom-row character is below 'A', when its bottom
// row is above its top row, or when its runs go past its cell; a character
// given a second code is refused too. Run characters of 60h or less are
// accepted (a run of no pixels). The entries are checked in the order given,
// the default code first.
//
// The table keeps views of the codes: the caller owns their storage and
// keeps it alive, unchanged, for as long as the table is used.

#include <optional>
#include <span>

#include "talmirex/font/GlyphProblem.h"
#include "talmirex/font/GlyphTable.h"

namespace talmirex {

// Either a table (and no problem) or the first problem (and no table).
struct GlyphTableCheck {
    std::optional<GlyphTable> table;
    GlyphProblem problem;
};

constexpr GlyphTableCheck CheckGlyphTable(std::span<const GlyphEntry> entries, const GlyphTableOptions& options = {}) {
    GlyphTableCheck check;
    const GlyphTable table = GlyphTable::Assemble(entries, options, check.problem);
    if (!check.problem) check.table = table;
    return check;
}

}  // namespace talmirex
