#pragma once
// An extended font's entries: every entry of its font's table, unchanged,
// then the glyphs the extension adds (the rest of printable ASCII, the
// marks of 80h to 9Fh, A1h to FFh), then the two bytes that draw as a glyph
// the font already has: the no-break space A0h as the space and the soft
// hyphen ADh as the hyphen. A byte given twice stops the build, as in any
// constant table.

#include <array>
#include <cstddef>
#include <string_view>

#include "talmirex/font/GlyphTable.h"

namespace talmirex::detail {

// The code of `character` among `entries`; the build stops where it has none.
template <std::size_t N>
consteval std::string_view CodeOfEntry(const std::array<GlyphEntry, N>& entries, std::uint8_t character) {
    for (const GlyphEntry& entry : entries) {
        if (entry.character == character) return entry.code;
    }
    throw "the font has no glyph for a byte its extension takes the code of";
}

template <std::size_t FontSize, std::size_t AdditionsSize>
consteval std::array<GlyphEntry, FontSize + AdditionsSize + 2> ExtendedEntries(
    const std::array<GlyphEntry, FontSize>& font, const std::array<GlyphEntry, AdditionsSize>& additions) {
    std::array<GlyphEntry, FontSize + AdditionsSize + 2> entries{};
    std::size_t next = 0;
    for (const GlyphEntry& entry : font) entries[next++] = entry;
    for (const GlyphEntry& entry : additions) entries[next++] = entry;
    entries[next++] = {0xA0, CodeOfEntry(font, ' ')};
    entries[next++] = {0xAD, CodeOfEntry(font, '-')};
    return entries;
}

}  // namespace talmirex::detail
