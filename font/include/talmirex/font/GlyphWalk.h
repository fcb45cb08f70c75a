#pragma once
// The walk over one glyph's runs: every ink cell of a GlyphCode, in the order
// of a walk that visits the cells one by one (column by column, each column
// from the top row down), handed to `ink(column, rowOffset)`.
//
// Drawing and measuring both walk glyphs through here, so the ink a text
// leaves and the box it is measured in come from one decoding. The code must
// come from a GlyphTable (checked): at least one run, top <= bottom, runs
// within the cell, so every cell handed on has a column of 0..W and a row
// offset of 0..bottom - top.

#include "talmirex/RequiresCxx20.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "talmirex/font/GlyphCode.h"

namespace talmirex::detail {

// Pixels of each run character: its code minus 60h, none for 60h and below.
inline constexpr std::array<std::uint8_t, 256> RunPixels = [] {
    std::array<std::uint8_t, 256> pixels{};
    for (std::size_t code = 0; code < 256; ++code) pixels[code] = static_cast<std::uint8_t>(code > 0x60 ? code - 0x60 : 0);
    return pixels;
}();

// Bit i of the result is the parity of bits 0 to i of `bits`.
constexpr std::uint64_t PrefixParity(std::uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

// Hands on the ink of one column, top to bottom: bit r of `inkRows` is the
// cell at row offset r.
template <class Ink>
inline void HandOnColumn(int column, std::uint64_t inkRows, Ink& ink) {
    while (inkRows != 0) {
        ink(column, std::countr_zero(inkRows));
        inkRows &= inkRows - 1;
    }
}

// The walk by columns: the runs are decoded into one bit mask per column, and
// each column's ink is handed on once the walk leaves it, with a branch per
// column instead of one per run and cell. Cells of more than 64 rows (no
// table of ours has them) go a column stretch at a time.
template <class Ink>
inline void WalkGlyphByColumns(const GlyphCode& glyph, Ink& ink) {
    const int rows = glyph.Rows();
    const std::size_t runs = glyph.RunCount();
    int column = 0;
    int rowOffset = 0;  // the cursor's row minus the top row
    bool isInk = glyph.StartsWithInk();

    if (rows > 64) [[unlikely]] {
        for (std::size_t run = 0; run < runs; ++run, isInk = !isInk) {
            for (int length = glyph.Run(run); length > 0;) {
                const int stretch = std::min(length, rows - rowOffset);
                for (int k = 0; isInk && k < stretch; ++k) ink(column, rowOffset + k);
                length -= stretch;
                rowOffset += stretch;
                if (rowOffset == rows) {
                    rowOffset = 0;
                    ++column;
                }
            }
        }
        return;
    }

    std::uint64_t inkRows = 0;
    for (std::size_t run = 0; run < runs; ++run, isInk = !isInk) {
        int length = glyph.Run(run);
        if (length <= 0) continue;
        if (!isInk) {
            // A blank run moves the cursor only: a column at a time, never a cell.
            rowOffset += length;
            if (rowOffset < rows) continue;
            HandOnColumn(column, inkRows, ink);
            inkRows = 0;
            do {
                rowOffset -= rows;
                ++column;
            } while (rowOffset >= rows);
            continue;
        }
        for (;;) {
            const int stretch = std::min(length, rows - rowOffset);
            inkRows |= (~std::uint64_t{0} >> (64 - stretch)) << rowOffset;
            length -= stretch;
            rowOffset += stretch;
            if (rowOffset < rows) break;
            HandOnColumn(column, inkRows, ink);
            inkRows = 0;
            rowOffset = 0;
            ++column;
            if (length == 0) break;
        }
    }
    HandOnColumn(column, inkRows, ink);
}

// The walk of one glyph.
//
// Glyphs of at most 64 cells (every glyph of the 8-row font but one) are
// decoded without a branch per run: each run's last cell is marked in one
// 64-bit word, a prefix parity turns the marks into the ink cells of the
// walk, and the ink is handed on a column at a time, each column's rows top
// to bottom. Other glyphs take the walk by columns.
template <class Ink>
inline void WalkGlyph(const GlyphCode& glyph, Ink&& ink) {
    const int rows = glyph.Rows();
    if (glyph.Columns() * rows <= 64 && glyph.Run(0) > 0) [[likely]] {
        const std::string_view text = glyph.Text();
        const auto* run = reinterpret_cast<const unsigned char*>(text.data()) + GlyphCode::HeaderLength;
        const auto* const end = reinterpret_cast<const unsigned char*>(text.data()) + text.size();
        // Bit c marks that the state flips after cell c. The first run is not
        // empty, so no flip comes before cell 0.
        std::uint64_t flips = 0;
        unsigned last = ~0u;  // the last cell of the runs so far
#pragma GCC unroll 4
        for (; run != end; ++run) {
            last += RunPixels[*run];
            flips ^= std::uint64_t{1} << (last & 63);
        }
        const unsigned cells = last + 1;  // cells the runs cover: 1 to 64, the runs fit the cell
        std::uint64_t inkCells = PrefixParity(flips) << 1;
        if (glyph.StartsWithInk()) inkCells = ~inkCells;
        inkCells &= ~std::uint64_t{0} >> (64 - cells);
        const int shift = rows - 1;
        const std::uint64_t columnMask = ~std::uint64_t{0} >> (63 - shift);
        for (int column = 0; inkCells != 0; ++column) {
            HandOnColumn(column, inkCells & columnMask, ink);
            inkCells = (inkCells >> 1) >> shift;
        }
        return;
    }
    WalkGlyphByColumns(glyph, ink);
}

}  // namespace talmirex::detail
