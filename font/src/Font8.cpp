// The 8-row font: 81 glyphs, rows 1 to 9, baseline on row 8.

#include "talmirex/font/Fonts.h"
#include "Font8Entries.h"
#include "TableWithForm.h"

namespace talmirex {

static_assert(GlyphTable::EntriesAreUnique(detail::Font8Entries));
constexpr GlyphTable Font8Table = GlyphTable::FromEntries(detail::Font8Entries);
static_assert(Font8Table.AllWellFormed());

// The table packed, with its derived form, made from it when the program is built.
const GlyphTable Font8 = detail::TableWithForm<Font8Table>;

}  // namespace talmirex
