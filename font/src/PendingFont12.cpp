// The 12-row font until its glyph pictures (font/glyphs/font12.txt) exist:
// every byte takes the default glyph. Once the picture file is there, the
// build encodes it and compiles the generated table instead of this file.

#include "talmirex/font/Fonts.h"

#include <array>

namespace talmirex {

namespace {
constexpr std::array<GlyphEntry, 1> Font12Entries{{{0x20, "FDH0a"}}};
}

const GlyphTable Font12 = GlyphTable::FromEntries(Font12Entries);

}  // namespace talmirex
