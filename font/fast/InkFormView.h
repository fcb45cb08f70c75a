#pragma once
// The fast tier (internal: not installed). How a glyph table's derived form
// lies in 16-bit words, and how the fast tier reads it (InkOffsets.h makes
// it). A table carries its form as a pointer to these words
// (detail::DerivedForm, GlyphTable.h): a constant table's are made when the
// program is built, a table made at run time gets its own in words of the
// caller's storage (CheckGlyphTable.h). Both are written and read the same
// way, word by word, so no word is read through another type.
//
// The words, in order:
//   FormHeaderWords   the most rows of any cell of the table, then 1 where
//                     its strokes take runs of four (TakesFours), else 0
//   256 records       InkSpanWords words each, by character (InkSpan)
//   the offsets       every glyph's, one glyph after the other

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>

namespace talmirex::fast {

// Where one glyph's offsets lie in its table's list (`count` offsets from
// `first`), and the glyph's cell as its code gives it (columns, top row,
// rows), so that a glyph drawn from the form needs nothing else.
//
// After the `count` offsets of its ink pixels comes the same ink again as
// strokes, for stores of plain and gradient colours: in a table whose form
// takes runs of four (TakesFours), `quads` offsets of four pixels side by
// side in a row (the leftmost one); then `pairs` offsets of two (the left
// one), then `singles` offsets of pixels on their own; one store each. Each
// of the three lists takes PaddedStrokes(n) offsets, its last stroke again
// up to a multiple of four (InkOffsets.h).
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
inline constexpr std::size_t FormHeaderWords = 2;
inline constexpr std::size_t InkSpanWordsOfTable = 256 * InkSpanWords;
inline constexpr std::size_t FormOffsetsAt = FormHeaderWords + InkSpanWordsOfTable;

// A record into its words.
constexpr void StoreInkSpan(const InkSpan& span, std::uint16_t* record) {
    record[0] = span.first;
    record[1] = span.count;
    record[2] = span.pairs;
    record[3] = span.singles;
    record[4] = static_cast<std::uint16_t>(span.columns | span.topRow << 8);
    record[5] = static_cast<std::uint16_t>(span.rows | span.quads << 8);
}

// A derived form as the fast tier reads it.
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

// The view of a form's words.
constexpr InkOffsetsView ViewOfForm(const std::uint16_t* words) {
    return {words + FormHeaderWords, words + FormOffsetsAt, words[0], words[1] != 0};
}

}  // namespace talmirex::fast
