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
// gradient (the colour of each row offset, which the text function works out
// as it starts from the code's start colour and its steepness' steps, steps
// the colour rule gives when the program is built). For read-modify-write codes
// the function has no code of its own for any glyph, and is the same for
// every table: every glyph is rewritten row by row, sixteen bytes at a time,
// under masks of its ink made when the program is built (RowMaskRewrite.h).
// A table made while the program runs has no text functions: it is drawn
// from its offsets (InkStore.h).

#include <array>
#include <cstddef>
#include <cstdint>

#include "fast/ByteLanes.h"
#include "fast/InkOffsets.h"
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

// A gradient code as a text function is handed it: its start colour, its
// steepness' colour step at each row offset (GradientStepsOf), and the
// memory's mask.
struct GradientOfCode {
    const std::int16_t* stepOfRow;
    std::int16_t start;
    std::uint8_t mask;
};

// The colour step of each gradient steepness (1 .. 8) at each row offset:
// the colour the rule gives a start colour of 0 there. The rule adds the
// start to that step in 16 bits, so the start added to the step, and masked,
// is the colour it stores. Worked out by the rule when the program is built,
// for every row a glyph of the form may have.
using GradientSteps = std::array<std::int16_t, MaxInkRows>;
inline constexpr std::array<GradientSteps, 8> GradientStepsOf = [] {
    std::array<GradientSteps, 8> steps{};
    for (int steepness = 1; steepness <= 8; ++steepness) {
        for (int row = 0; row < MaxInkRows; ++row) {
            steps[static_cast<std::size_t>(steepness - 1)][static_cast<std::size_t>(row)] =
                GradientStep(steepness, 0, static_cast<RowOffset>(row));
        }
    }
    return steps;
}();

// Whether a code is a gradient, and the gradient of one that is.
constexpr bool IsGradientCode(ColourCode code) {
    const ColourKind kind = ColourKindOf(code);
    return kind >= ColourKind::Rising1 && kind <= ColourKind::Falling1Per2;
}
inline GradientOfCode GradientOfCodeFor(ColourCode code, std::uint8_t mask) {
    const int steepness = code / 1000;
    return {GradientStepsOf[static_cast<std::size_t>(steepness - 1)].data(),
            static_cast<std::int16_t>(code - 1000 * steepness), mask};
}

// The colour of each of a table's Rows row offsets under a gradient, the
// byte four times over, worked out as its text function starts: in an array
// of the function's own, which no byte it stores can alias, so no store
// makes a colour be read again.
template <int Rows>
struct ColourOfRow {
    // Unrolled whole, so that each colour is a value of its own: a loop left
    // rolled made the array once and copied it into the painter.
    explicit ColourOfRow(const GradientOfCode& gradient) {
#pragma GCC unroll 64
        for (std::size_t row = 0; row < fourOfRow.size(); ++row) {
            const auto colour = static_cast<std::uint8_t>((gradient.start + gradient.stepOfRow[row]) & gradient.mask);
            fourOfRow[row] = colour * 0x01010101u;
        }
    }
    template <int Row>
    std::uint32_t At() const {
        return fourOfRow[Row];
    }
    std::array<std::uint32_t, static_cast<std::size_t>(Rows)> fourOfRow;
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
    TextProgram<GradientOfCode> gradient;
    TextProgram<ByteAfter> readModifyWrite;
};

}  // namespace talmirex::fast
