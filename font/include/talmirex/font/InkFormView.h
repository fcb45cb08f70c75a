#pragma once
// How the drawing core reads a glyph table's derived form (InkOffsets.h):
// per glyph a record of 6 words (InkSpan), then every glyph's offsets, all
// of them 16-bit words. The constant tables' forms are made when the program
// is built; a table made at run time gets its form in words of the caller's
// storage (CheckGlyphTable.h). Both are written and read the same way, a
// record word by word (StoreInkSpan, Span), so no word is read through
// another type.

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>

namespace talmirex::detail {

// Where one glyph's offsets lie in its table's list (`count` offsets from
// `first`), and the glyph's cell as its code gives it (columns, top row,
// rows), so that a glyph drawn from the form needs nothing else.
//
// After the `count` offsets of its ink pixels comes the same ink again as
// strokes, for stores of plain and gradient colours: in a table whose form
// takes runs of four (TakesFours), `quads` offsets of four pixels side by
// side in a row (the leftmost one); then `pairs` offsets of two (the left
// one), then `singles` offsets of pixels on their own; one store each.
struct InkSpan {
    std::uint16_t first = 0;
    std::uint16_t count = 0;
    std::uint16_t pairs = 0;
    std::uint16_t singles = 0;
    std::uint8_t columns = 0;
    std::uint8_t topRow = 0;
    std::uint8_t rows = 0;
    std::uint8_t quads = 0;
};

// The words of one glyph's record: first, count, pairs, singles, then
// columns and top row, then rows and quads, two bytes to a word (the low
// byte first).
inline constexpr std::size_t InkSpanWords = 6;

// A record into its words, and the record of a character's glyph.
constexpr void StoreInkSpan(const InkSpan& span, std::uint16_t* record) {
    record[0] = span.first;
    record[1] = span.count;
    record[2] = span.pairs;
    record[3] = span.singles;
    record[4] = static_cast<std::uint16_t>(span.columns | span.topRow << 8);
    record[5] = static_cast<std::uint16_t>(span.rows | span.quads << 8);
}

// A derived table as the core reads it.
struct InkOffsetsView {
    const std::uint16_t* spans = nullptr;    // 256 records of InkSpanWords words, by character
    const std::uint16_t* offsets = nullptr;  // every glyph's, one after the other
    int rows = 0;                            // the most rows of any cell in the table
    bool fours = false;                      // whether its strokes take runs of four (TakesFours)

    // The record of a character's glyph (StoreInkSpan).
    constexpr InkSpan Span(std::uint8_t character) const {
        const std::uint16_t* const record = spans + std::size_t{character} * InkSpanWords;
        InkSpan span;
        span.first = record[0];
        span.count = record[1];
        span.pairs = record[2];
        span.singles = record[3];
        span.columns = static_cast<std::uint8_t>(record[4] & 0xFF);
        span.topRow = static_cast<std::uint8_t>(record[4] >> 8);
        span.rows = static_cast<std::uint8_t>(record[5] & 0xFF);
        span.quads = static_cast<std::uint8_t>(record[5] >> 8);
        return span;
    }
};

}  // namespace talmirex::detail
