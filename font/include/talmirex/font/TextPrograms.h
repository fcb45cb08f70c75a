#pragma once
// A second form derived from each constant glyph table when the program is
// built (DeriveTextPrograms.h): the whole text walk of the table as one
// function per colour source, in which every glyph is a case of straight-line
// stores, one per stroke of its ink (the runs of four, pairs and single
// pixels of its derived offsets, InkOffsets.h) at offsets fixed when the
// program is built. Nothing is read for a glyph but its cell's box, and
// nothing is called: a glyph that lies wholly inside memory of the form's
// stride costs its stores, its clip test and one jump.
//
// The colour sources are a plain colour (one value for every stroke) and a
// gradient (the colour of each row offset, from a table the drawing core
// works out once per call by the colour rule), and for read-modify-write
// codes, each row of ink read, rewritten and written back as one or two
// runs of bytes, or the pixels of a narrow row one by one. A table made while the
// program runs has no text functions.

#include <cstdint>

#include "talmirex/font/ByteLanes.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/TextString.h"

namespace talmirex {
namespace detail {

// The colour of every stroke: one byte, four times over.
struct OneColour {
    std::uint32_t four;
    template <int Row>
    std::uint32_t At() const {
        return four;
    }
};

// The colour of each row offset, the byte four times over, read as each
// stroke of that row is stored.
struct ColourOfRow {
    const std::uint32_t* fourOfRow;
    template <int Row>
    std::uint32_t At() const {
        return fourOfRow[Row];
    }
};

// A read-modify-write code: what it makes of each value a byte may hold
// (ByteAfterRule, DrawCore.h), for ink pixels read, looked up and written one
// by one, and the same in every lane, for rows of ink read and written whole
// (ByteLanes.h).
struct ByteAfter {
    const std::uint8_t* after;
    ReadModifyWriteLanes lanes;
};

// The memory a text function stores into: `firstRow` is row 0, rows are
// InkOffsetStride bytes apart, and only glyphs whose cell lies wholly inside
// `clip` are stored. Every other glyph goes to `across(painter, character,
// pen, baseY)`, the caller's own walk for glyphs across an edge.
struct TextMemory {
    std::uint8_t* firstRow;
    Rect clip;
    void (*across)(void* painter, std::uint8_t character, std::int16_t pen, std::int16_t baseY);
    void* painter;
};

template <class Colours>
using TextProgram = void (*)(const TextString& text, std::int16_t x, std::int16_t y, std::int16_t spacing,
                             const TextMemory& memory, Colours colours);

// The text functions of a table.
struct TextPrograms {
    TextProgram<OneColour> plain;
    TextProgram<ColourOfRow> gradient;
    TextProgram<ByteAfter> readModifyWrite;
};

// Those of the four fonts (beside their tables), and those of a table, or
// nullptr for a table without them.
extern const TextPrograms Font8Programs;
extern const TextPrograms Font12Programs;
extern const TextPrograms Font16Programs;
extern const TextPrograms Font24Programs;
const TextPrograms* TextProgramsOf(const GlyphTable& font);

}  // namespace detail
}  // namespace talmirex
