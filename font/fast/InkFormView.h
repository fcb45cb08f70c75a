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
//                     its strokes take runs of four (TakesFours), else 0,
//                     then the band of rows every cell of the table lies in
//                     (the least top row, the most top row plus rows)
//   256 stroke records  InkStrokeWords words each, by character: what
//                     storing a glyph's strokes needs, in one 8-byte read
//   256 cell records  InkCellWords words each, by character: the rest of
//                     its InkSpan
//   the offsets       every glyph's, one glyph after the other

#include "talmirex/RequiresCxx20.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "fast/StrokeShapes.h"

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

// A glyph's record lies in two parts. Its stroke record, first: all that
// storing a plain or gradient colour needs, read in one 8-byte load, as one
// 64-bit value in four words (the low word first), its fields from the low
// bit up, each where the text loop takes it out with the fewest steps (a
// byte at the bottom, or the top field by a shift alone):
//    8 bits  its shape (StrokeShapes.h: ShapeOf)
//    8 bits  columns
//   12 bits  pairs, then 12 bits singles
//    8 bits  its top row less the table's band's (its row in the band)
//   16 bits  where its strokes start (first + count)
// Its cell record: count, then rows and quads (two bytes to a word, the low
// byte first).
inline constexpr std::size_t InkStrokeWords = 4;
inline constexpr std::size_t InkCellWords = 2;
inline constexpr std::size_t InkSpanWords = InkStrokeWords + InkCellWords;
inline constexpr std::size_t FormHeaderWords = 4;
inline constexpr std::size_t InkCellRecordsAt = 256 * InkStrokeWords;
inline constexpr std::size_t InkSpanWordsOfTable = 256 * InkSpanWords;
inline constexpr std::size_t FormOffsetsAt = FormHeaderWords + InkSpanWordsOfTable;
// Pairs and singles each fit 12 bits: a cell of at most 64 x 64 pixels
// (InkOffsets.h: MaxInkRows, MaxInkColumns) holds at most 2,048 of either.
inline constexpr unsigned StrokeCountBits = 12;

// A stroke record as the text loop reads it.
struct InkStrokeRecord {
    std::uint16_t strokes = 0;  // where the glyph's strokes start in the offsets
    std::uint8_t columns = 0;
    std::uint8_t bandRow = 0;  // its top row less the band's top row
    std::uint8_t shape = 0;
    std::uint16_t pairs = 0;
    std::uint16_t singles = 0;
};

constexpr std::uint64_t PackStrokeRecord(const InkStrokeRecord& record) {
    return std::uint64_t{record.shape} | std::uint64_t{record.columns} << 8 | std::uint64_t{record.pairs} << 16 |
           std::uint64_t{record.singles} << (16 + StrokeCountBits) | std::uint64_t{record.bandRow} << 40 |
           std::uint64_t{record.strokes} << 48;
}

// The fields of a packed record that the text loop reads.
constexpr std::uint8_t ShapeOfRecord(std::uint64_t packed) { return static_cast<std::uint8_t>(packed); }
constexpr int ColumnsOfRecord(std::uint64_t packed) { return static_cast<std::uint8_t>(packed >> 8); }
constexpr std::size_t StrokesOfRecord(std::uint64_t packed) { return static_cast<std::size_t>(packed >> 48); }

constexpr InkStrokeRecord UnpackStrokeRecord(std::uint64_t packed) {
    constexpr std::uint64_t countMask = (std::uint64_t{1} << StrokeCountBits) - 1;
    InkStrokeRecord record;
    record.strokes = static_cast<std::uint16_t>(StrokesOfRecord(packed));
    record.columns = static_cast<std::uint8_t>(ColumnsOfRecord(packed));
    record.bandRow = static_cast<std::uint8_t>(packed >> 40);
    record.shape = ShapeOfRecord(packed);
    record.pairs = static_cast<std::uint16_t>(packed >> 16 & countMask);
    record.singles = static_cast<std::uint16_t>(packed >> (16 + StrokeCountBits) & countMask);
    return record;
}

// A record into its words, `records` the first stroke record of its table,
// whose band of rows starts at `bandTop`.
constexpr void StoreInkSpan(const InkSpan& span, std::uint8_t character, std::uint16_t* records, int bandTop) {
    InkStrokeRecord strokeRecord;
    strokeRecord.strokes = static_cast<std::uint16_t>(span.first + span.count);
    strokeRecord.columns = span.columns;
    strokeRecord.bandRow = static_cast<std::uint8_t>(span.topRow - bandTop);
    strokeRecord.shape = static_cast<std::uint8_t>(ShapeOf(span.pairs, span.singles));
    strokeRecord.pairs = span.pairs;
    strokeRecord.singles = span.singles;
    const std::uint64_t packed = PackStrokeRecord(strokeRecord);
    std::uint16_t* const strokes = records + std::size_t{character} * InkStrokeWords;
    for (std::size_t word = 0; word < InkStrokeWords; ++word) strokes[word] = static_cast<std::uint16_t>(packed >> (16 * word));
    std::uint16_t* const cell = records + InkCellRecordsAt + std::size_t{character} * InkCellWords;
    cell[0] = span.count;
    cell[1] = static_cast<std::uint16_t>(span.rows | span.quads << 8);
}

// A form as the fast tier reads it.
struct InkOffsetsView {
    const std::uint16_t* spans = nullptr;    // the stroke records, then the cell records, by character
    const std::uint16_t* offsets = nullptr;  // every glyph's, one after the other
    int rows = 0;                            // the most rows of any cell in the table
    bool fours = false;                      // whether its strokes take runs of four (TakesFours)
    int bandTop = 0;                         // the least top row of any cell of the table
    int bandBottom = 0;                      // the most top row plus rows of any cell

    // The stroke record of a character's glyph: its four words in one load
    // where the words lie in memory as one little-endian 64-bit word would.
    constexpr InkStrokeRecord Strokes(std::uint8_t character) const { return UnpackStrokeRecord(PackedStrokes(character)); }

    // The same record as its 64-bit value (PackStrokeRecord), for a loop
    // that takes out only the fields it needs.
    constexpr std::uint64_t PackedStrokes(std::uint8_t character) const {
        const std::uint16_t* const record = spans + std::size_t{character} * InkStrokeWords;
        std::uint64_t packed = 0;
        if (std::endian::native == std::endian::little && !std::is_constant_evaluated()) {
            std::memcpy(&packed, record, sizeof packed);
        } else {
            for (std::size_t word = 0; word < InkStrokeWords; ++word) packed |= std::uint64_t{record[word]} << (16 * word);
        }
        return packed;
    }

    // Where the strokes of a glyph start, from its packed stroke record: as
    // an index from the records, which the offsets follow at a fixed
    // distance (InkSpanWordsOfTable), so a loop needs one pointer for both.
    constexpr const std::uint16_t* StrokesAt(std::uint64_t packed) const {
        return spans + (InkSpanWordsOfTable + StrokesOfRecord(packed));
    }

    // The runs of four of a character's glyph (its cell record's).
    constexpr std::uint8_t Quads(std::uint8_t character) const {
        return static_cast<std::uint8_t>(spans[InkCellRecordsAt + std::size_t{character} * InkCellWords + 1] >> 8);
    }

    // The whole record of a character's glyph (StoreInkSpan).
    constexpr InkSpan Span(std::uint8_t character) const {
        const InkStrokeRecord strokes = Strokes(character);
        const std::uint16_t* const cell = spans + InkCellRecordsAt + std::size_t{character} * InkCellWords;
        InkSpan span;
        span.count = cell[0];
        span.first = static_cast<std::uint16_t>(strokes.strokes - span.count);
        span.pairs = strokes.pairs;
        span.singles = strokes.singles;
        span.columns = strokes.columns;
        span.topRow = static_cast<std::uint8_t>(strokes.bandRow + bandTop);
        span.rows = static_cast<std::uint8_t>(cell[1] & 0xFF);
        span.quads = static_cast<std::uint8_t>(cell[1] >> 8);
        return span;
    }
};

// The view of a form's words.
constexpr InkOffsetsView ViewOfForm(const std::uint16_t* words) {
    return {words + FormHeaderWords, words + FormOffsetsAt, words[0], words[1] != 0, words[2], words[3]};
}

}  // namespace talmirex::fast
