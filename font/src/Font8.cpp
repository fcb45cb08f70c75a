// The 8-row font: 81 glyphs, rows 1 to 9, baseline on row 8.

#include "talmirex/font/Fonts.h"
#include "talmirex/font/DeriveTextPrograms.h"
#include "talmirex/font/InkOffsets.h"

#include "Font8Entries.h"

namespace talmirex {

static_assert(GlyphTable::EntriesAreUnique(detail::Font8Entries));
constexpr GlyphTable Font8Table = GlyphTable::FromEntries(detail::Font8Entries);
static_assert(Font8Table.AllWellFormed());

const GlyphTable Font8 = Font8Table;
// Every glyph's ink as offsets in a framebuffer, derived from the table when the program is built.
namespace detail {
const InkOffsetsView Font8InkOffsets = InkOffsetsFor<Font8Table>.View();
// And its text walk as straight-line stores per glyph, one function per colour source.
const TextPrograms Font8Programs = TextProgramsFor<Font8Table>();
}  // namespace detail

}  // namespace talmirex
