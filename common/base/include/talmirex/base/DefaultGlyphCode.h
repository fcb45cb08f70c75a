#pragma once
// The default glyph's code, the glyph of every byte without an entry in
// every font: 6 columns, rows 3 to 7, one blank pixel. The font library's
// GlyphCode (DefaultGlyph) and the glyph-picture codec's "default" lines
// both stand for it.

#include "talmirex/RequiresCxx20.h"

#include <string_view>

namespace talmirex {

inline constexpr std::string_view DefaultGlyphCodeText = "FDH0a";

}  // namespace talmirex
