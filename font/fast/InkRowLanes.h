#pragma once
// The fast tier (internal: not installed).
//
// A glyph's ink row by row, as a read-modify-write code rewrites it on
// memory of one byte per pixel (ByteLanes.h), derived from the glyph's code
// when the program is built, for a glyph that fits the form of InkOffsets.h.
//
// A row whose ink spans LanesFrom pixels or more, from its first ink pixel to
// its last, is taken as one run of 2, 4, 8 or 16 bytes within the glyph's
// cell, or as two that overlap, one from each end of the span: nothing
// outside the cell is read or written. The runs of rows one after the other
// share a register where they fit in it. The ink pixels of a narrower row
// are rewritten one by one.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "talmirex/font/GlyphCode.h"
#include "talmirex/font/GlyphTable.h"
#include "fast/InkOffsets.h"

namespace talmirex::fast {

using namespace talmirex::detail;

inline constexpr int LanesFrom = 2;  // a run is 2 bytes or more
inline constexpr int LaneBytes = 16;

// Runs of bytes rewritten together: `runs` runs of `width` bytes (2, 4 or
// 8) side by side in the lanes of one register, or of 16 bytes, one register
// each; each run starts `offsets[k]` bytes from the glyph's top-left pixel.
// Bit k * width + i of `ink` says whether byte i of run k is ink. Every run
// of a group is read before any is written, so runs that overlap (the two
// ends of one row) make the same bytes of the same values.
struct LaneGroup {
    std::uint8_t width = 0;
    std::uint8_t runs = 0;
    std::array<std::uint16_t, LaneBytes / 2> offsets{};
    std::uint32_t ink = 0;
};

struct GlyphLaneGroups {
    std::array<LaneGroup, MaxInkRows> groups{};
    std::size_t groupCount = 0;
    std::array<std::uint16_t, MaxInkRows * (LanesFrom - 1)> pixels{};
    std::size_t pixelCount = 0;
    bool fits = true;  // no row spans more than two of the widest runs
};

constexpr std::uint32_t LaneBits(std::uint64_t row, int from, int width) {
    return static_cast<std::uint32_t>((row >> from) & ((std::uint64_t{1} << width) - 1));
}

// The runs of one row, from column `first` to `last` of a cell of `columns`:
// one run of the narrowest width that holds the span, placed within the cell;
// else, where the cell is narrower than that run, two of the widest width
// that fits the span, one at each end of it.
struct RowRuns {
    int width = 0;
    int count = 0;
    std::array<int, 2> from{};
};
constexpr RowRuns RunsOfRow(int first, int last, int columns) {
    const int spanned = last - first + 1;
    const int wide = std::max(2, static_cast<int>(std::bit_ceil(static_cast<unsigned>(spanned))));
    if (wide <= LaneBytes && wide <= columns) return {wide, 1, {std::min(first, columns - wide), 0}};
    const int width = std::min(static_cast<int>(std::bit_floor(static_cast<unsigned>(spanned))), LaneBytes);
    if (spanned > 2 * width) return {};
    return {width, 2, {first, last + 1 - width}};
}

constexpr GlyphLaneGroups LaneGroupsOf(const GlyphCode& glyphCode) {
    const std::array<std::uint64_t, MaxInkRows> bits = InkBitsOfRows(glyphCode);
    const int columns = glyphCode.Columns();
    GlyphLaneGroups glyph;
    LaneGroup open;
    const auto close = [&glyph, &open] {
        if (open.runs != 0) glyph.groups[glyph.groupCount++] = open;
        open = LaneGroup{};
    };
    for (int row = 0; row < MaxInkRows; ++row) {
        const std::uint64_t ink = bits[static_cast<std::size_t>(row)];
        if (ink == 0) continue;
        const int first = std::countr_zero(ink);
        const int last = 63 - std::countl_zero(ink);
        if (last - first + 1 < LanesFrom) {
            for (int column = first; column <= last; ++column) {
                if ((ink >> column) & 1) {
                    glyph.pixels[glyph.pixelCount++] = static_cast<std::uint16_t>(row * InkOffsetStride + column);
                }
            }
            continue;
        }
        const RowRuns runs = RunsOfRow(first, last, columns);
        if (runs.count == 0) {
            glyph.fits = false;
            continue;
        }
        // A row's runs join the open group where they are as wide and fit
        // beside its runs in one register; runs of 16 bytes are a group each.
        if (open.width != runs.width || runs.width == LaneBytes || (open.runs + runs.count) * runs.width > LaneBytes) {
            close();
            open.width = static_cast<std::uint8_t>(runs.width);
        }
        for (int k = 0; k < runs.count; ++k) {
            const int from = runs.from[static_cast<std::size_t>(k)];
            open.offsets[open.runs] = static_cast<std::uint16_t>(row * InkOffsetStride + from);
            open.ink |= LaneBits(ink, from, runs.width) << (open.runs * runs.width);
            ++open.runs;
        }
    }
    close();
    return glyph;
}

// Whether every glyph of a table that fits the form can be rewritten by rows.
constexpr bool FitsLaneGroups(const GlyphTable& table) {
    for (int character = 0; character < 256; ++character) {
        if (!LaneGroupsOf(table.Lookup(static_cast<std::uint8_t>(character))).fits) return false;
    }
    return true;
}

}  // namespace talmirex::fast
