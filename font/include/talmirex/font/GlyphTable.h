#pragma once
// A font's glyph table: one GlyphCode for each of the 256 byte values, the
// default glyph for every byte without an entry. Lookup compares the byte
// exactly: no case folding, no code page, no other font to fall back on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "talmirex/font/GlyphCode.h"

namespace talmirex {

struct GlyphEntry {
    std::uint8_t character;
    std::string_view code;
};

class GlyphTable {
public:
    constexpr GlyphCode Lookup(std::uint8_t character) const { return glyphs_[character]; }
    constexpr bool HasEntry(std::uint8_t character) const { return hasEntry_[character]; }

    template <std::size_t N>
    static constexpr GlyphTable FromEntries(const std::array<GlyphEntry, N>& entries) {
        GlyphTable table;
        for (std::size_t i = 0; i < 256; ++i) table.glyphs_[i] = DefaultGlyph;
        for (const GlyphEntry& entry : entries) {
            table.glyphs_[entry.character] = GlyphCode(entry.code);
            table.hasEntry_[entry.character] = true;
        }
        return table;
    }

    // Every code of the table can be walked: at least one run, top <= bottom,
    // runs within the cell. Used in static_asserts beside each table.
    constexpr bool AllWellFormed() const {
        for (const GlyphCode& glyph : glyphs_) {
            if (!glyph.IsWellFormed()) return false;
        }
        return true;
    }

    // No character was given two entries.
    template <std::size_t N>
    static constexpr bool EntriesAreUnique(const std::array<GlyphEntry, N>& entries) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = i + 1; j < N; ++j) {
                if (entries[i].character == entries[j].character) return false;
            }
        }
        return true;
    }

private:
    std::array<GlyphCode, 256> glyphs_{};
    std::array<bool, 256> hasEntry_{};
};

}  // namespace talmirex
