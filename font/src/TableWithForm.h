#pragma once
// How a constant table of the library carries its derived form: the one
// ending of every table's source, handwritten or generated,
//
//   const GlyphTable Font12 = detail::TableWithForm<Font12Table>;
//
// (TableWithOffsets for a table drawn from its offsets alone, the extended
// fonts). The table is packed (PackedGlyphTable, GlyphTable.h): the program
// keeps its codes back to back, not the entries it was made from. With the
// fast tier (TALMIREX_FAST_PATH, font/fast/) the packed table is handed its
// form, made from its codes when the program is built, and a copy of it
// carries the same form: found by no look-up, as fast as the original.
// Without it the packed table is drawn by the core's walk.

#include "talmirex/font/BuildConfig.h"
#include "talmirex/font/GlyphTable.h"

#if TALMIREX_FAST_PATH
#include "fast/DeriveTextPrograms.h"
#include "fast/InkOffsets.h"
#endif

namespace talmirex::detail {

#if TALMIREX_FAST_PATH
// The table with its offsets and its text functions (TextPrograms.h).
template <const GlyphTable& Table>
inline constexpr GlyphTable TableWithForm =
    FormCarrier::Carrying(PackedGlyphTable<Table>, {fast::InkOffsetsFor<PackedGlyphTable<Table>>.words.data(),
                                                    &fast::ProgramsFor<PackedGlyphTable<Table>>});
// The table with its offsets alone.
template <const GlyphTable& Table>
inline constexpr GlyphTable TableWithOffsets =
    FormCarrier::Carrying(PackedGlyphTable<Table>, {fast::InkOffsetsFor<PackedGlyphTable<Table>>.words.data(), nullptr});
#else
template <const GlyphTable& Table>
inline constexpr GlyphTable TableWithForm = PackedGlyphTable<Table>;
template <const GlyphTable& Table>
inline constexpr GlyphTable TableWithOffsets = PackedGlyphTable<Table>;
#endif

}  // namespace talmirex::detail
