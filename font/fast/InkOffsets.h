#pragma once
// The fast tier (internal: not installed). A form of a glyph table derived
// from its codes: every glyph's ink pixels as offsets from its cell's
// top-left pixel in a framebuffer of one byte per pixel and InkOffsetStride
// bytes per row (the 640 x 480 screen's), in the order of the core's walk
// (WalkGlyph, DrawCore.h), then as strokes. The words it lies in are told in
// InkFormView.h.
//
// The GlyphCode tables stay the one source: the form is computed from them
// by the core's own walk, when the program is built for the constant tables
// (InkOffsetsFor, carried by each table: src/TableWithForm.h) and once, when
// the table is checked, for a table made while the program runs, in words of
// storage its maker hands in (DeriveInkForm; CheckGlyphTable.h). One made
// without enough storage has none and is drawn by the walk.
//
// Invariants: an offset is row * InkOffsetStride + column. An ink pixel's
// row is counted from the glyph's top row; a stroke's from the top row of
// the table's band (the least top row of its cells), so that a text loop
// finds every glyph's strokes from one row. Columns stay below 64, so
// offset >> 7 is 5 * row: the gradient codes find a pixel's row, and so its
// colour, from the offset alone (InkRowBucket).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "fast/InkFormView.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/GlyphCode.h"
#include "talmirex/font/GlyphTable.h"

namespace talmirex::fast {

using namespace talmirex::detail;

inline constexpr int InkOffsetStride = 640;

// The bucket of an offset: 5 * row offset, for columns below 128.
constexpr unsigned InkRowBucket(std::uint16_t offset) { return offset >> 7; }
inline constexpr int InkRowBuckets = 5;
inline constexpr int MaxInkRows = 64;                          // a column's rows in one 64-bit mask
inline constexpr int MaxInkColumns = 64;                       // a row's columns in one 64-bit mask
static_assert(MaxInkRows * MaxInkColumns / 2 < (1 << StrokeCountBits), "a glyph's pairs and singles fit its stroke record");

// The band of rows every cell of a table lies in: the least top row, and the
// most top row plus rows.
struct RowBand {
    int top = 255;
    int bottom = 0;
};
constexpr RowBand BandOfRows(const GlyphTable& table) {
    RowBand band;
    for (int character = 0; character < 256; ++character) {
        const GlyphCode glyph = table.Lookup(static_cast<std::uint8_t>(character));
        if (glyph.TopRow() < band.top) band.top = glyph.TopRow();
        if (glyph.TopRow() + glyph.Rows() > band.bottom) band.bottom = glyph.TopRow() + glyph.Rows();
    }
    return band;
}

// The most rows a table's band may span: a stroke's offset from the band's
// top row fits 16 bits.
inline constexpr int MaxBandRows = 65536 / InkOffsetStride;

// Whether every glyph of the table fits the form, and its band of rows too.
constexpr bool FitsInkOffsets(const GlyphTable& table) {
    for (int character = 0; character < 256; ++character) {
        const GlyphCode glyph = table.Lookup(static_cast<std::uint8_t>(character));
        if (glyph.Rows() > MaxInkRows || glyph.Columns() > MaxInkColumns || glyph.TopRow() > 255) return false;
    }
    const RowBand band = BandOfRows(table);
    return band.bottom - band.top <= MaxBandRows;
}

// The ink of a glyph that fits the form, row by row: bit c of row r is the
// cell at column c.
constexpr std::array<std::uint64_t, MaxInkRows> InkBitsOfRows(const GlyphCode& glyph) {
    std::array<std::uint64_t, MaxInkRows> rows{};
    WalkGlyph(glyph, [&](int column, int rowOffset) {
        rows[static_cast<std::size_t>(rowOffset)] |= std::uint64_t{1} << column;
    });
    return rows;
}

// A glyph's ink as strokes, row by row and left to right, its top row
// `bandRow` rows below the band's (the rows of its offsets count from
// there): where `fours` is set, a pixel whose three right neighbours are ink
// too is taken with them as a run of four; else one whose right neighbour is
// ink, with it as a pair. The runs of four's offsets, then the pairs', then
// the singles', go to `out` (when given), each list padded to a multiple of
// four with its last stroke again (PaddedStrokes); gives how many of each.
//
// The padding lets the stores from a list go four at a time with no tail to
// branch on: a plain or gradient colour stored twice at the same stroke
// leaves the same bytes.
constexpr std::size_t PaddedStrokes(std::size_t count) { return (count + 3) & ~std::size_t{3}; }

struct StrokeCount {
    std::size_t quads = 0;
    std::size_t pairs = 0;
    std::size_t singles = 0;
    // The offsets the three lists take, padded.
    constexpr std::size_t Slots() const { return PaddedStrokes(quads) + PaddedStrokes(pairs) + PaddedStrokes(singles); }
};
// The width of the stroke that starts at `column` of a row's ink bits.
constexpr int StrokeWidthAt(std::uint64_t ink, int column, bool fours) {
    const std::uint64_t run = ink >> column;
    return fours && (run & 15) == 15 ? 4 : (run & 3) == 3 ? 2 : 1;
}
constexpr StrokeCount InkStrokes(const GlyphCode& glyph, bool fours, std::uint16_t* out, int bandRow = 0) {
    const std::array<std::uint64_t, MaxInkRows> inkColumns = InkBitsOfRows(glyph);
    const int rows = glyph.Rows();
    StrokeCount count;
    for (const int taking : {4, 2, 1}) {
        std::size_t& taken = taking == 4 ? count.quads : taking == 2 ? count.pairs : count.singles;
        const std::size_t start = taking == 4   ? 0
                                  : taking == 2 ? PaddedStrokes(count.quads)
                                                : PaddedStrokes(count.quads) + PaddedStrokes(count.pairs);
        for (int row = 0; row < rows; ++row) {
            std::uint64_t left = inkColumns[static_cast<std::size_t>(row)];
            while (left != 0) {
                const int column = std::countr_zero(left);
                const int width = StrokeWidthAt(left, column, fours);
                if (width == taking) {
                    if (out != nullptr) {
                        out[start + taken] = static_cast<std::uint16_t>((bandRow + row) * InkOffsetStride + column);
                    }
                    ++taken;
                }
                left &= ~(((std::uint64_t{1} << width) - 1) << column);
            }
        }
        if (out != nullptr && taken != 0) {
            for (std::size_t pad = taken; pad < PaddedStrokes(taken); ++pad) out[start + pad] = out[start + taken - 1];
        }
    }
    return count;
}

// Whether a table's strokes take runs of four as one store: for a table
// whose tallest glyph has 12 rows or more. Not for smaller ones: their glyphs are about five columns wide, runs of
// four are few (a twentieth of the stores at 8 rows), and a third list
// costs each glyph more than it saves.
constexpr bool TakesFours(const GlyphTable& table) {
    int rows = 0;
    for (int character = 0; character < 256; ++character) {
        const int glyphRows = table.Lookup(static_cast<std::uint8_t>(character)).Rows();
        if (glyphRows > rows) rows = glyphRows;
    }
    return rows >= 12;
}

// The most offsets of a form: each glyph's first is a 16-bit index.
inline constexpr std::size_t MaxInkOffsets = 65535;

// How many offsets a table's form holds (each glyph's ink pixels, then its
// strokes), or none for a table that does not fit the form: a glyph too
// large or a band too tall (FitsInkOffsets), one with more than 255 runs of
// four, or more offsets in all than MaxInkOffsets.
constexpr std::optional<std::size_t> InkFormOffsets(const GlyphTable& table) {
    if (!FitsInkOffsets(table)) return std::nullopt;
    const bool fours = TakesFours(table);
    std::size_t total = 0;
    for (int character = 0; character < 256; ++character) {
        const GlyphCode glyph = table.Lookup(static_cast<std::uint8_t>(character));
        WalkGlyph(glyph, [&](int, int) { ++total; });
        const StrokeCount strokes = InkStrokes(glyph, fours, nullptr);
        if (strokes.quads > 255) return std::nullopt;
        total += strokes.Slots();
    }
    if (total > MaxInkOffsets) return std::nullopt;
    return total;
}

// The offsets of a constant table's form, or more than MaxInkOffsets for one
// that does not fit, which DeriveInkOffsets refuses. Worked out apart from
// the form itself (as its size), so that neither step meets the compiler's
// limit on the steps of one constant evaluation.
constexpr std::size_t InkOffsetCount(const GlyphTable& table) {
    return InkFormOffsets(table).value_or(MaxInkOffsets + 1);
}

// The form of a table that fits it (InkFormOffsets) into `words`, as
// InkFormView.h lays them out. The one derivation, for the constant tables
// when the program is built and for tables made while it runs; gives the
// view of what it wrote.
constexpr InkOffsetsView DeriveInkFormInto(const GlyphTable& table, std::uint16_t* words) {
    std::uint16_t* const spans = words + FormHeaderWords;
    std::uint16_t* const offsets = words + FormOffsetsAt;
    // The band first: each glyph's strokes, and its record, count rows from
    // the band's top row.
    const RowBand band = BandOfRows(table);
    InkOffsetsView view{spans, offsets, 0, TakesFours(table), band.top, band.bottom};
    std::size_t next = 0;
    for (int character = 0; character < 256; ++character) {
        const GlyphCode glyph = table.Lookup(static_cast<std::uint8_t>(character));
        if (glyph.Rows() > view.rows) view.rows = glyph.Rows();
        InkSpan span;
        span.first = static_cast<std::uint16_t>(next);
        span.columns = static_cast<std::uint8_t>(glyph.Columns());
        span.topRow = static_cast<std::uint8_t>(glyph.TopRow());
        span.rows = static_cast<std::uint8_t>(glyph.Rows());
        WalkGlyph(glyph, [&](int column, int rowOffset) {
            offsets[next++] = static_cast<std::uint16_t>(rowOffset * InkOffsetStride + column);
        });
        span.count = static_cast<std::uint16_t>(next - span.first);
        const StrokeCount strokes = InkStrokes(glyph, view.fours, offsets + next, glyph.TopRow() - view.bandTop);
        span.quads = static_cast<std::uint8_t>(strokes.quads);
        span.pairs = static_cast<std::uint16_t>(strokes.pairs);
        span.singles = static_cast<std::uint16_t>(strokes.singles);
        next += strokes.Slots();
        StoreInkSpan(span, static_cast<std::uint8_t>(character), spans, view.bandTop);
    }
    words[0] = static_cast<std::uint16_t>(view.rows);
    words[1] = view.fours ? 1 : 0;
    words[2] = static_cast<std::uint16_t>(view.bandTop);
    words[3] = static_cast<std::uint16_t>(view.bandBottom);
    return view;
}

// The words a table's form takes in storage (InkFormView.h); 0 for a table
// that does not fit the form.
constexpr std::size_t InkFormWordsOf(const GlyphTable& table) {
    const std::optional<std::size_t> offsets = InkFormOffsets(table);
    return offsets ? FormOffsetsAt + *offsets : 0;
}

// A table's form derived into the first InkFormWordsOf(table) words of
// `storage`: those words, or nullptr where the storage is missing or too
// small or the table does not fit the form.
constexpr const std::uint16_t* DeriveInkForm(const GlyphTable& table, std::span<std::uint16_t> storage) {
    if (storage.empty()) return nullptr;
    const std::size_t words = InkFormWordsOf(table);
    if (words == 0 || storage.size() < words) return nullptr;
    DeriveInkFormInto(table, storage.data());
    return storage.data();
}

// A constant table's form, in words of its own.
template <std::size_t N>
struct InkOffsetTable {
    std::array<std::uint16_t, FormOffsetsAt + ((N == 0 || N > MaxInkOffsets) ? 1 : N)> words{};

    constexpr InkOffsetsView View() const { return ViewOfForm(words.data()); }
    // Offset i of the list, for forms read when the program is built.
    constexpr std::uint16_t Offset(std::size_t i) const { return words[FormOffsetsAt + i]; }
};

template <std::size_t N>
consteval InkOffsetTable<N> DeriveInkOffsets(const GlyphTable& table) {
    if (N > MaxInkOffsets) throw "a glyph of this table is too large for its ink offsets, or they are too many";
    InkOffsetTable<N> derived;
    DeriveInkFormInto(table, derived.words.data());
    return derived;
}

// The derived form of a constant table, made when the program is built.
template <const GlyphTable& Table>
inline constexpr auto InkOffsetsFor = DeriveInkOffsets<InkOffsetCount(Table)>(Table);

}  // namespace talmirex::fast
