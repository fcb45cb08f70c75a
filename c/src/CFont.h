#pragma once
// What a talmirex_font is on this side: a glyph table, marked so that a
// pointer handed back by the caller can be told from one that is not a font
// of ours (a zeroed or never-checked talmirex_glyph_table, a freed font).

#include <cstdint>

#include "talmirex/font/GlyphTable.h"
#include "talmirex/talmirex.h"

struct talmirex_font {
    std::uint32_t mark;
    const talmirex::GlyphTable* table;
};

namespace talmirex::c {

inline constexpr std::uint32_t FontMark = 0x746C6D66u;  // "tlmf"

constexpr talmirex_font MarkedFont(const GlyphTable& table) { return {FontMark, &table}; }

// The table of `font`, or why there is none.
inline int TableOf(const talmirex_font* font, const GlyphTable*& table) {
    if (font == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    if (font->mark != FontMark || font->table == nullptr) return TALMIREX_ERROR_BAD_FONT;
    table = font->table;
    return TALMIREX_OK;
}

}  // namespace talmirex::c
