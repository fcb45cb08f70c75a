// The four extended fonts: each font's table with a glyph for every other
// printable byte (ExtendedEntries.h). The added glyphs are generated at build
// time from their picture files, font/glyphs/font*-latin1.txt.

#include "talmirex/font/Fonts.h"

#include "ExtendedEntries.h"
#include "Font8Entries.h"
#include "Font12Entries.h"
#include "Font16Entries.h"
#include "Font24Entries.h"
#include "Font8Latin1Additions.h"
#include "Font12Latin1Additions.h"
#include "Font16Latin1Additions.h"
#include "Font24Latin1Additions.h"
#include "TableWithForm.h"

namespace talmirex {

namespace {
// The entries are kept as constants of their own, which the tables made
// from them view until they are packed.
constexpr auto Font8Latin1Entries = detail::ExtendedEntries(detail::Font8Entries, detail::Font8Latin1Additions);
constexpr auto Font12Latin1Entries = detail::ExtendedEntries(detail::Font12Entries, detail::Font12Latin1Additions);
constexpr auto Font16Latin1Entries = detail::ExtendedEntries(detail::Font16Entries, detail::Font16Latin1Additions);
constexpr auto Font24Latin1Entries = detail::ExtendedEntries(detail::Font24Entries, detail::Font24Latin1Additions);
constexpr GlyphTable Font8Latin1Table = GlyphTable::FromEntries(Font8Latin1Entries);
constexpr GlyphTable Font12Latin1Table = GlyphTable::FromEntries(Font12Latin1Entries);
constexpr GlyphTable Font16Latin1Table = GlyphTable::FromEntries(Font16Latin1Entries);
constexpr GlyphTable Font24Latin1Table = GlyphTable::FromEntries(Font24Latin1Entries);
}  // namespace

// Each table packed, with its derived offsets, made from it when the program
// is built (no text functions: the extended fonts are drawn from their
// offsets).
const GlyphTable Font8Latin1 = detail::TableWithOffsets<Font8Latin1Table>;
const GlyphTable Font12Latin1 = detail::TableWithOffsets<Font12Latin1Table>;
const GlyphTable Font16Latin1 = detail::TableWithOffsets<Font16Latin1Table>;
const GlyphTable Font24Latin1 = detail::TableWithOffsets<Font24Latin1Table>;

}  // namespace talmirex
