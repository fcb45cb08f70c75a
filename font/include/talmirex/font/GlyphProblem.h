#pragma once
// What can be wrong with a GlyphCode, and the rule that finds the first fault.
//
// The drawing core walks a code until its run index reaches the code's
// length and trusts its cell to hold every ink pixel, so a code must have
// 5 to 255 bytes (the header and at least one run), width, top-row and
// bottom-row characters of 'A' or above, its bottom row no higher than its
// top row, and runs that add up to no more than its cell. Runs of 60h or
// less are fine: they visit no pixel and only flip the state.
//
// FindGlyphCodeProblem is the one rule; GlyphTable::FromEntries applies it
// when the program is built and CheckGlyphTable when it runs.

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "talmirex/font/GlyphCode.h"

namespace talmirex {

enum class GlyphFault : std::uint8_t {
    None,
    TooShort,         // fewer than 5 bytes
    TooLong,          // more than 255 bytes
    WidthBelowA,      // byte 1 below 'A'
    TopRowBelowA,     // byte 2 below 'A'
    BottomRowBelowA,  // byte 3 below 'A'
    BottomAboveTop,   // byte 3 names a row above byte 2's
    RunsPastCell,     // the runs up to this byte cover more cells than the cell has
    SecondEntry,      // a character given a code twice
    BaselineOutOfRange,  // GlyphTableOptions::baselineRow outside the rows a code can name
};

// The first fault found: where, and what. `position` counts the code's bytes
// from 1 (the width character); for a code that is too short it is the first
// missing byte, and for a character given twice it is 0. `character` is the byte whose entry holds the code, or -1 for
// the table's default glyph; `entry` its index among the entries handed in.
// A baseline row out of range (BaselineOutOfRange) is about no glyph:
// position, character and entry stay 0, -1 and 0.
struct GlyphProblem {
    GlyphFault fault = GlyphFault::None;
    std::size_t position = 0;
    int character = -1;
    std::size_t entry = 0;

    constexpr explicit operator bool() const { return fault != GlyphFault::None; }
};

// The first fault of one code, with its position; fault None if it can be drawn.
constexpr GlyphProblem FindGlyphCodeProblem(std::string_view code) {
    if (code.size() < GlyphCode::MinLength) return {GlyphFault::TooShort, code.size() + 1};
    if (code.size() > GlyphCode::MaxLength) return {GlyphFault::TooLong, GlyphCode::MaxLength + 1};
    const GlyphCode glyph(code);
    if (glyph.Byte(0) < 'A') return {GlyphFault::WidthBelowA, 1};
    if (glyph.Byte(1) < 'A') return {GlyphFault::TopRowBelowA, 2};
    if (glyph.Byte(2) < 'A') return {GlyphFault::BottomRowBelowA, 3};
    if (glyph.BottomRow() < glyph.TopRow()) return {GlyphFault::BottomAboveTop, 3};
    const int cells = glyph.Columns() * glyph.Rows();
    int covered = 0;
    for (std::size_t run = 0; run < glyph.RunCount(); ++run) {
        if (glyph.Run(run) > 0) covered += glyph.Run(run);
        if (covered > cells) return {GlyphFault::RunsPastCell, GlyphCode::HeaderLength + run + 1};
    }
    return {};
}

// A sentence for the fault, without where it is.
constexpr std::string_view ReasonOf(GlyphFault fault) {
    switch (fault) {
        case GlyphFault::None: return "no fault";
        case GlyphFault::TooShort: return "a glyph code needs at least 5 bytes: width, top row, bottom row, start state and a run";
        case GlyphFault::TooLong: return "a glyph code has at most 255 bytes";
        case GlyphFault::WidthBelowA: return "the width character is below 'A'";
        case GlyphFault::TopRowBelowA: return "the top-row character is below 'A'";
        case GlyphFault::BottomRowBelowA: return "the bottom-row character is below 'A'";
        case GlyphFault::BottomAboveTop: return "the bottom row is above the top row";
        case GlyphFault::RunsPastCell: return "the runs go past the last cell of the glyph";
        case GlyphFault::SecondEntry: return "the character already has a glyph code";
        case GlyphFault::BaselineOutOfRange: return "the baseline row is outside rows 0 to 190, the rows a glyph code can name";
    }
    return "unknown fault";
}

// The whole message: which glyph, which byte, why. For example
//   glyph 41h ("A"), byte 3: the bottom row is above the top row
inline std::string Describe(const GlyphProblem& problem) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    if (problem.fault == GlyphFault::BaselineOutOfRange) return std::string(ReasonOf(problem.fault));
    std::string text;
    if (problem.character < 0) {
        text = "the default glyph";
    } else {
        const auto byte = static_cast<unsigned>(problem.character) & 0xFF;
        text = "glyph ";
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
        text += 'h';
        if (byte > 0x20 && byte < 0x7F) {
            text += " (\"";
            text += static_cast<char>(byte);
            text += "\")";
        }
    }
    if (problem.fault != GlyphFault::SecondEntry) text += ", byte " + std::to_string(problem.position);
    text += ": ";
    text += ReasonOf(problem.fault);
    return text;
}

}  // namespace talmirex
