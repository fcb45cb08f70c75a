#pragma once
// GlyphCode: one glyph as a short run-length string.
//
//   byte 1   width character    W = code - 'A'; the glyph is W + 1 columns
//                               wide and the pen advances W + 1 (+ spacing)
//   byte 2   top-row character  top = code - 'A' (row 0 is 'A')
//   byte 3   bottom-row char.   bottom = code - 'A'
//   byte 4   start state        '1': the first run is ink; anything else: blank
//   byte 5.. run characters     one run each of (code - 60h) pixels, read as
//                               an unsigned byte: 'a' = 1 ... FFh = 159;
//                               60h or less is a run of no pixels that still
//                               flips the state
//
// Runs alternate ink and blank and fill the cell (columns 0..W, rows
// top..bottom) column by column, each column from the top row down; a run
// longer than what is left of a column goes on at the top of the next one.
// Cells no run reaches stay blank.
//
// A GlyphCode is only a view of the bytes and may hold anything; what the
// drawing core can walk is said in GlyphProblem.h, and only the codes of a
// GlyphTable, which is checked when it is made, ever reach it.

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "talmirex/base/DefaultGlyphCode.h"

namespace talmirex {

class GlyphCode {
public:
    static constexpr std::size_t HeaderLength = 4;
    static constexpr std::size_t MinLength = HeaderLength + 1;
    static constexpr std::size_t MaxLength = 255;
    // The rows a code can name: 'A' + row in one byte.
    static constexpr int LowestRow = 0;
    static constexpr int HighestRow = 0xFF - 'A';  // 190

    constexpr GlyphCode() = default;
    constexpr explicit GlyphCode(std::string_view code) : code_(code) {}

    constexpr std::string_view Text() const { return code_; }
    constexpr std::size_t Length() const { return code_.size(); }
    constexpr std::uint8_t Byte(std::size_t index) const { return static_cast<std::uint8_t>(code_[index]); }

    constexpr int Width() const { return Byte(0) - 'A'; }  // W: the last column
    constexpr int Columns() const { return Width() + 1; }
    constexpr int TopRow() const { return Byte(1) - 'A'; }
    constexpr int BottomRow() const { return Byte(2) - 'A'; }
    constexpr int Rows() const { return BottomRow() - TopRow() + 1; }
    constexpr bool StartsWithInk() const { return Byte(3) == '1'; }
    constexpr std::size_t RunCount() const { return Length() - HeaderLength; }
    // Length of run i (0-based); zero or negative visits no cell.
    constexpr int Run(std::size_t index) const { return Byte(HeaderLength + index) - 0x60; }

    constexpr int CoveredCells() const {
        int covered = 0;
        for (std::size_t i = 0; i < RunCount(); ++i) {
            if (Run(i) > 0) covered += Run(i);
        }
        return covered;
    }

    friend constexpr bool operator==(const GlyphCode& a, const GlyphCode& b) { return a.code_ == b.code_; }

private:
    std::string_view code_ = DefaultGlyphCodeText;
};

// The glyph of every byte without an entry, in every font: 6 columns, rows 3
// to 7, one blank pixel.
inline constexpr GlyphCode DefaultGlyph{DefaultGlyphCodeText};

}  // namespace talmirex
