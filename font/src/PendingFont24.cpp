// The 24-row font until its glyph pictures (font/glyphs/font24.txt) exist:
// every byte takes the default glyph. Once the picture file is there, the
// build encodes it and compiles the generated table instead of this file.

#include "talmirex/font/Fonts.h"

#include <array>

namespace talmirex {

namespace {
constexpr std::array<GlyphEntry, 1> Font24Entries{{{0x20, "FDH0a"}}};
}

const GlyphTable Font24 = GlyphTable::FromEntries(Font24Entries);

}  // namespace talmirex
