#pragma once
// The fast tier (internal: not installed).
//
// A second form derived from each constant glyph table when the program is
// built (DeriveTextPrograms.h): the whole text walk of the table as one
// function per colour source, in which, for the codes that read nothing,
// every glyph is a case of straight-line stores, one per stroke of its ink
// (the runs of four, pairs and single pixels of its derived offsets,
// InkOffsets.h) at offsets fixed when the program is built. Nothing is read for a glyph but its cell's box, and
// nothing is called: a glyph that lies wholly inside memory of the form's
// stride costs its stores, its clip test and one jump.
//
// The colour sources are a plain colour (one value for every stroke) and a
// gradient (the colour of each row offset, from a table the drawing core
// works out once per call by the colour rule). For read-modify-write codes
// the function has no code of its own for any glyph, and is the same for
// every table: every glyph is rewritten row by row, sixteen bytes at a time,
// under masks of its ink made when the program is built (RowMaskRewrite.h).
// A table made while the program runs has no text functions: it is drawn
// from its offsets (InkStore.h).

#include <cstdint>

#include "fast/ByteLanes.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/TextString.h"

namespace talmirex::fast {

using namespace talmirex::detail;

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
// (ByteAfterRule, InkStore.h), for a glyph near the clip's right edge, its
// ink bytes read, looked up and written one by one, and the same in every
// lane (ByteLanes.h), for every other glyph, rewritten sixteen bytes a step
// (RowMaskRewrite.h).
struct ByteAfter {
    const std::uint8_t* after;
    ReadModifyWriteLanes lanes;
};

// The memory a text function stores into is the core's TextMemory
// (DrawCore.h): `firstRow` is row 0, rows are InkOffsetStride bytes apart,
// and only glyphs whose cell lies wholly inside `clip` are stored. Every
// other glyph goes to `across(painter, character, pen, baseY)`, the core's
// own walk for glyphs across an edge.
template <class Colours>
using TextProgram = void (*)(const TextString& text, std::int16_t x, std::int16_t y, std::int16_t spacing,
                             const TextMemory& memory, Colours colours);

// The text functions of a constant table, which it carries with its form
// (src/TableWithForm.h).
struct TextPrograms {
    TextProgram<OneColour> plain;
    TextProgram<ColourOfRow> gradient;
    TextProgram<ByteAfter> readModifyWrite;
};

}  // namespace talmirex::fast
