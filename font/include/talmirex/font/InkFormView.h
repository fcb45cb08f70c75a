#pragma once
// How the drawing core reads a glyph table's derived form (InkOffsets.h):
// per glyph a record of 6 words (InkSpan), then every glyph's offsets, all
// of them 16-bit words. The constant tables' forms are made when the program
// is built; a table made at run time gets its form in words of the caller's
// storage (CheckGlyphTable.h). Both are read the same way: a record is
// written as the bytes of an InkSpan (std::bit_cast, InkOffsets.h) and read
// back field by field from those bytes, so no word is read through another
// type.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

// The words of one glyph's record: an InkSpan has no padding, so each of its
// bytes is one of the record's.
inline constexpr std::size_t InkSpanWords = sizeof(InkSpan) / sizeof(std::uint16_t);
static_assert(sizeof(InkSpan) == 12 && InkSpanWords == 6 && std::has_unique_object_representations_v<InkSpan>);

// A derived table as the core reads it.
struct InkOffsetsView {
    const std::uint16_t* spans = nullptr;    // 256 records of InkSpanWords words, by character
    const std::uint16_t* offsets = nullptr;  // every glyph's, one after the other
    int rows = 0;                            // the most rows of any cell in the table
    bool fours = false;                      // whether its strokes take runs of four (TakesFours)

    // The record of a character's glyph, field by field from its bytes, so
    // that each field is one load of its own where the core uses it.
    InkSpan Span(std::uint8_t character) const {
        const auto* const record = reinterpret_cast<const unsigned char*>(spans + std::size_t{character} * InkSpanWords);
        InkSpan span;
        std::memcpy(&span.first, record + offsetof(InkSpan, first), sizeof span.first);
        std::memcpy(&span.count, record + offsetof(InkSpan, count), sizeof span.count);
        std::memcpy(&span.pairs, record + offsetof(InkSpan, pairs), sizeof span.pairs);
        std::memcpy(&span.singles, record + offsetof(InkSpan, singles), sizeof span.singles);
        span.columns = record[offsetof(InkSpan, columns)];
        span.topRow = record[offsetof(InkSpan, topRow)];
        span.rows = record[offsetof(InkSpan, rows)];
        span.quads = record[offsetof(InkSpan, quads)];
        return span;
    }
};

}  // namespace talmirex::detail
