#pragma once
// The fast tier (internal: not installed).
//
// Makes a constant table's text functions (TextPrograms.h) when the program
// is built; included beside each constant table, which instantiates them
// once. Each glyph's strokes come from the table's derived offsets
// (InkOffsetsFor), so the GlyphCode table stays the one source.
//
// The text walk is the drawing core's own (DrawTextAs); what is derived is
// the glyph step: its columns from a table of cells, the clip test, then a
// jump on the character into that glyph's stores. For a read-modify-write
// code one function serves every table (RewriteText): each glyph rewritten
// row by row under masks of its ink (RowMaskRewrite.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "fast/ByteLanes.h"
#include "fast/InkOffsets.h"
#include "fast/InkStore.h"
#include "fast/RowMaskRewrite.h"
#include "fast/TextPrograms.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/TextString.h"

namespace talmirex::fast {

using namespace talmirex::detail;

// The strokes of one list of a glyph, `Form.Offset(First + I)` for each I,
// at `memory[at + TopOffset + offset]`: the glyph's pen and the text's row 0
// in `at`, the band's top row's distance from there in TopOffset (a stroke
// counts its row from the band's top row, the glyph's top row BandRow rows
// below it). The row offset of a stroke in its glyph, and so its colour, is
// known when the program is built.
template <const auto& Form, std::size_t First, int Width, std::ptrdiff_t TopOffset, int BandRow, class Colours,
          std::size_t... I>
[[gnu::always_inline]] inline void StoreStrokes(std::uint8_t* memory, std::ptrdiff_t at, Colours colours,
                                                std::index_sequence<I...>) {
    static_cast<void>(memory);  // a list of no strokes uses none of them
    static_cast<void>(at);
    static_cast<void>(colours);
    // In a braced list, in order: a fold of this many terms is past some
    // compilers' nesting limit.
    [[maybe_unused]] const int inOrder[] = {
        0, (StoreStroke<Width>(memory + (at + (TopOffset + Form.Offset(First + I))),
                               colours.template At<Form.Offset(First + I) / InkOffsetStride - BandRow>()),
            0)...};
}

// The glyph of `Character`, for a plain or gradient colour: its runs of
// four, then its pairs, then its single pixels.
template <const GlyphTable& Table, std::size_t Character, class Colours>
[[gnu::always_inline]] inline void StoreGlyph(std::uint8_t* memory, std::ptrdiff_t at, Colours colours) {
    constexpr const auto& form = InkOffsetsFor<Table>;
    constexpr InkSpan span = form.View().Span(static_cast<std::uint8_t>(Character));
    constexpr int bandTop = form.View().bandTop;
    constexpr std::ptrdiff_t top = std::ptrdiff_t{bandTop} * InkOffsetStride;
    constexpr int bandRow = span.topRow - bandTop;
    constexpr std::size_t quads = span.first + span.count;
    constexpr std::size_t pairs = quads + PaddedStrokes(span.quads);
    constexpr std::size_t singles = pairs + PaddedStrokes(span.pairs);
    StoreStrokes<form, quads, 4, top, bandRow>(memory, at, colours, std::make_index_sequence<span.quads>{});
    StoreStrokes<form, pairs, 2, top, bandRow>(memory, at, colours, std::make_index_sequence<span.pairs>{});
    StoreStrokes<form, singles, 1, top, bandRow>(memory, at, colours, std::make_index_sequence<span.singles>{});
}

// The first character without an entry (0 in a table where every one has
// one): every such character shares its default glyph, and its stores.
constexpr std::size_t FirstWithoutEntry(const GlyphTable& table) {
    for (int character = 0; character < 256; ++character) {
        if (!table.HasEntry(static_cast<std::uint8_t>(character))) return static_cast<std::size_t>(character);
    }
    return 0;
}

// The character whose stores draw `character`'s glyph.
template <const GlyphTable& Table>
constexpr std::size_t StoresOf(std::size_t character) {
    return Table.HasEntry(static_cast<std::uint8_t>(character)) ? character : FirstWithoutEntry(Table);
}

// The stores of the glyph of `character` (StoreGlyph): one case per
// character, which the compiler makes one jump through a table. Sixteen
// cases a line.
template <const GlyphTable& Table, class Colours>
[[gnu::always_inline]] inline void StoreGlyphOf(std::uint8_t character, std::uint8_t* memory, std::ptrdiff_t at,
                                                Colours colours) {
#define TALMIREX_GLYPH_CASE(c) \
    case (c): return StoreGlyph<Table, StoresOf<Table>(c), Colours>(memory, at, colours);
#define TALMIREX_GLYPH_CASES16(c)                                                                                \
    TALMIREX_GLYPH_CASE(c + 0) TALMIREX_GLYPH_CASE(c + 1) TALMIREX_GLYPH_CASE(c + 2) TALMIREX_GLYPH_CASE(c + 3)     \
    TALMIREX_GLYPH_CASE(c + 4) TALMIREX_GLYPH_CASE(c + 5) TALMIREX_GLYPH_CASE(c + 6) TALMIREX_GLYPH_CASE(c + 7)     \
    TALMIREX_GLYPH_CASE(c + 8) TALMIREX_GLYPH_CASE(c + 9) TALMIREX_GLYPH_CASE(c + 10) TALMIREX_GLYPH_CASE(c + 11)   \
    TALMIREX_GLYPH_CASE(c + 12) TALMIREX_GLYPH_CASE(c + 13) TALMIREX_GLYPH_CASE(c + 14) TALMIREX_GLYPH_CASE(c + 15)
    switch (character) {
        TALMIREX_GLYPH_CASES16(0)
        TALMIREX_GLYPH_CASES16(16)
        TALMIREX_GLYPH_CASES16(32)
        TALMIREX_GLYPH_CASES16(48)
        TALMIREX_GLYPH_CASES16(64)
        TALMIREX_GLYPH_CASES16(80)
        TALMIREX_GLYPH_CASES16(96)
        TALMIREX_GLYPH_CASES16(112)
        TALMIREX_GLYPH_CASES16(128)
        TALMIREX_GLYPH_CASES16(144)
        TALMIREX_GLYPH_CASES16(160)
        TALMIREX_GLYPH_CASES16(176)
        TALMIREX_GLYPH_CASES16(192)
        TALMIREX_GLYPH_CASES16(208)
        TALMIREX_GLYPH_CASES16(224)
        TALMIREX_GLYPH_CASES16(240)
    }
#undef TALMIREX_GLYPH_CASES16
#undef TALMIREX_GLYPH_CASE
}

// Whether every cell of the table, drawn with its font row 0 on screen row
// `baseY`, lies within the clip's rows: two comparisons with constants.
template <const GlyphTable& Table>
bool TableBandWithinClipRows(std::int16_t baseY, const Rect& clip) {
    constexpr InkOffsetsView form = InkOffsetsFor<Table>.View();
    return BandWithinClipRows(form, baseY, clip);
}

// The glyph step of a text function: the clip tested once for the glyph's
// cell, then its stores, or the caller's walk for a glyph across an edge.
// Holds what it needs as values, so that they stay in registers.
//
// The rows are tested once for the whole text: every glyph of it shares the
// text's row 0 (baseY), so where the band of rows all the table's cells lie
// in (its form's: BandWithinClipRows, InkStore.h) lies inside the clip, so
// do the rows of each glyph; where they do not, no glyph of the text is
// stored here and every one goes to the caller's walk, which clips it pixel
// by pixel (a text across the clip's top or bottom edge is drawn correctly,
// only not by the stores).
//
// The columns are then tested for each glyph in one comparison: the pen's
// distance from the clip's left edge, made unsigned, is beyond any clip's
// width when the pen lies before that edge, and the cell's columns are added
// in 64 bits, where nothing wraps. A text whose rows are not inside has a
// width of -1 here, which no glyph fits.
template <const GlyphTable& Table, class Colours>
class ProgramPainter {
public:
    // The colours made from `source` in place (a gradient's from its code).
    template <class Source>
    ProgramPainter(const TextMemory& memory, std::int16_t baseY, const Source& source)
        : memory_(memory.firstRow),
          left_(memory.clip.left),
          width_(TableBandWithinClipRows<Table>(baseY, memory.clip) ? std::int64_t{memory.clip.Width()} : -1),
          colours_(source),
          across_(memory.across),
          painter_(memory.painter) {}

    int Glyph(const GlyphTable&, std::uint8_t character, std::int16_t pen, std::int16_t baseY) const {
        // The cell's columns, from the record of its read-modify-write masks.
        const int columns = RowMasksFor<Table>.glyphs[character].columns;
        const auto fromLeft = static_cast<std::uint32_t>(pen - left_);
        if (std::int64_t{fromLeft} + columns <= width_) {
            const std::ptrdiff_t at = std::ptrdiff_t{baseY} * InkOffsetStride + pen;
            StoreGlyphOf<Table>(character, memory_, at, colours_);
        } else [[unlikely]] {
            across_(painter_, character, pen, baseY);
        }
        return columns;
    }

private:
    std::uint8_t* memory_;
    int left_;
    std::int64_t width_;
    Colours colours_;
    void (*across_)(void*, std::uint8_t, std::int16_t, std::int16_t);
    void* painter_;
};

// The glyph step of the read-modify-write text function, as ProgramPainter
// but for every table: the table's masks are values it holds, so that one
// function serves them all. Its rows are tested once for the whole text, as
// ProgramPainter's: `rowsInside` tells whether the band of the table's cells
// lies within the clip's rows (TableBandWithinClipRows).
class RewritePainter {
public:
    RewritePainter(const RowMasksView& masks, const TextMemory& memory, std::int16_t baseY, bool rowsInside,
                   const ByteAfter& code)
        : glyphs_(masks.glyphs),
          masks_(masks.masks),
          baseRow_(rowsInside ? memory.firstRow + std::ptrdiff_t{baseY} * InkOffsetStride : memory.firstRow),
          left_(memory.clip.left),
          width_(rowsInside ? std::int64_t{memory.clip.Width()} : -1),
          code_(code),
          across_(memory.across),
          painter_(memory.painter) {}

    std::uint8_t Columns(std::uint8_t character) const { return glyphs_[character].columns; }

    // Rewrites the glyph where its cell lies inside the clip, and gives
    // whether it did; one across an edge is left to Across.
    bool Glyph(std::uint8_t character, std::int16_t pen) const {
        const RowMaskGlyph& glyph = glyphs_[character];
        const auto fromLeft = static_cast<std::uint32_t>(pen - left_);
        // The same steps for every glyph, over the masks of its rows; where
        // they would pass the clip's right edge but the cell does not, byte
        // by byte from the same masks. A glyph's steps reach at least its
        // columns.
        if (std::int64_t{fromLeft} + glyph.reach <= width_) [[likely]] {
            RewriteGlyphLanes(glyph, masks_, CellOf(glyph, pen), code_.lanes);
            return true;
        }
        if (std::int64_t{fromLeft} + glyph.columns <= width_) {
            RewriteGlyphBytes(glyph, masks_, CellOf(glyph, pen), glyph.rows, code_.after);
            return true;
        }
        return false;
    }

    void Across(std::uint8_t character, std::int16_t pen, std::int16_t baseY) const { across_(painter_, character, pen, baseY); }

private:
    // The glyph's top-left pixel, for a text whose rows are inside.
    std::uint8_t* CellOf(const RowMaskGlyph& glyph, std::int16_t pen) const {
        return baseRow_ + std::ptrdiff_t{glyph.topRow} * InkOffsetStride + pen;
    }

    const RowMaskGlyph* glyphs_;
    const std::uint16_t* masks_;
    std::uint8_t* baseRow_;
    int left_;
    std::int64_t width_;
    ByteAfter code_;
    void (*across_)(void*, std::uint8_t, std::int16_t, std::int16_t);
    void* painter_;
};

// A read-modify-write code does the same to every ink pixel of every glyph,
// so the order in which the glyphs are rewritten changes no pixel: one that
// several glyphs cover is rewritten once for each, whatever their order.
// Here they are taken in turns, every RewriteTurns-th glyph from the first,
// then from the second, and so on, so that two glyphs in a row of the text,
// which overlap where the spacing is negative, are not rewritten one right
// after the other: a row of bytes read just after an overlapping one was
// written waits until that write reaches the cache. The pens are those of
// the text walk (DrawTextAs).
inline constexpr std::size_t RewriteTurns = 8;

// The read-modify-write text function of every table, handed the table's
// masks and whether its band lies within the clip's rows: one copy of its
// code serves all of them (GCC is kept from making a clone of it for each
// caller, which would be one a table).
#if defined(__clang__)
#define TALMIREX_ONE_COPY gnu::noinline
#else
#define TALMIREX_ONE_COPY gnu::noipa
#endif
[[gnu::flatten, TALMIREX_ONE_COPY]] inline void RewriteText(const RowMasksView& masks, bool rowsInside, const TextString& text,
                                                        std::int16_t x, std::int16_t y, std::int16_t spacing,
                                                        const TextMemory& memory, const ByteAfter& code) {
    const std::int16_t baseY = BaseRowOf(y);
    const RewritePainter painter(masks, memory, baseY, rowsInside, code);
    std::array<std::int16_t, TextString::MaxLength> pens;
    std::int16_t pen = x;
    for (std::size_t i = 0; i < text.Length(); ++i) {
        pens[i] = pen;
        pen = Wrap16(pen + painter.Columns(text[i]) + spacing);
    }
    // The glyphs across an edge go to the core's walk after the others, so
    // that no call lies among those: the code's lanes stay in registers.
    std::array<std::uint8_t, TextString::MaxLength> across;
    std::size_t acrossCount = 0;
    for (std::size_t turn = 0; turn < RewriteTurns; ++turn) {
        for (std::size_t i = turn; i < text.Length(); i += RewriteTurns) {
            if (!painter.Glyph(text[i], pens[i])) [[unlikely]] across[acrossCount++] = static_cast<std::uint8_t>(i);
        }
    }
    for (std::size_t k = 0; k < acrossCount; ++k) painter.Across(text[across[k]], pens[across[k]], baseY);
}
#undef TALMIREX_ONE_COPY

template <const GlyphTable& Table>
void RewriteTextOf(const TextString& text, std::int16_t x, std::int16_t y, std::int16_t spacing, const TextMemory& memory,
                   ByteAfter code) {
    const bool rowsInside = TableBandWithinClipRows<Table>(BaseRowOf(y), memory.clip);
    RewriteText(RowMasksViewOf<Table>, rowsInside, text, x, y, spacing, memory, code);
}

// The text walk with the glyph step above, all of it in one function, so
// that the painter's values live in registers rather than in memory that a
// byte store could alias.
template <const GlyphTable& Table, class Colours>
[[gnu::flatten]] void StoreText(const TextString& text, std::int16_t x, std::int16_t y, std::int16_t spacing, const TextMemory& memory,
               Colours colours) {
    const ProgramPainter<Table, Colours> painter(memory, BaseRowOf(y), colours);
    DrawTextAs(Table, text, x, y, spacing, painter);
}

// A gradient's text, as StoreText: the colour of each row offset of the
// table's glyphs worked out first, into the painter's own values
// (ColourOfRow).
template <const GlyphTable& Table>
[[gnu::flatten]] void StoreGradientText(const TextString& text, std::int16_t x, std::int16_t y, std::int16_t spacing,
                                        const TextMemory& memory, GradientOfCode gradient) {
    constexpr int rows = InkOffsetsFor<Table>.View().rows;
    static_assert(rows <= MaxInkRows, "every row offset of the table's glyphs has its step");
    const ProgramPainter<Table, ColourOfRow<rows>> painter(memory, BaseRowOf(y), gradient);
    DrawTextAs(Table, text, x, y, spacing, painter);
}

// The text functions of a constant table, made once, which the table
// carries (src/TableWithForm.h).
template <const GlyphTable& Table>
inline constexpr TextPrograms ProgramsFor = [] {
    return TextPrograms{&StoreText<Table, OneColour>, &StoreGradientText<Table>, &RewriteTextOf<Table>};
}();

}  // namespace talmirex::fast
