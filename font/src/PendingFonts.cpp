// The larger fonts until their glyph pictures are encoded: every byte takes
// the default glyph.

#include "talmirex/font/Fonts.h"

#include <array>

namespace talmirex {

namespace {
constexpr std::array<GlyphEntry, 1> NoEntries{{{0x20, "FDH0a"}}};
}

const GlyphTable Font12 = GlyphTable::FromEntries(NoEntries);
const GlyphTable Font16 = GlyphTable::FromEntries(NoEntries);
const GlyphTable Font24 = GlyphTable::FromEntries(NoEntries);

}  // namespace talmirex
