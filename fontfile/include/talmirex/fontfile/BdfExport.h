#pragma once
// A glyph table written out as a BDF 2.1 font, so that other text stacks
// draw our fonts: X11 reads it (or the PCF that bdftopcf makes of it), and a
// bitmap-only OpenType file made from it serves today's desktops.
//
// Each entry of the table becomes one glyph; bytes without an entry are left
// out. A table without entries in 80h to 9Fh is written as an ISO 8859-1
// font, each glyph at its byte; one with such entries (an extended font's
// Windows-1252 marks) as an ISO 10646 font, each glyph at the Unicode code
// point its byte stands for (CodePage.h; unencoded, ENCODING -1, for a byte
// that stands for none), so that FreeType and bdftopcf map the marks right. A glyph's BBX is its cell, its
// DWIDTH the advance W + 1 + spacing, and its offsets put every ink pixel
// where DrawTextN with that spacing does, relative to the first glyph: the
// cell's column 0 on the origin, font row r on the pixel row
// (baseline row - r) above the baseline, as BDF counts rows (0 the row that
// sits on the baseline). FONT_ASCENT covers the rows from the font's first
// row to its baseline, FONT_DESCENT those below. Where the space draws as
// the default glyph does (6 blank columns) it is the DEFAULT_CHAR; otherwise
// the default glyph is written at the first byte without an entry, which is
// what that byte draws. The baseline is the table's (GlyphTable::BaselineRow).

#include "talmirex/RequiresCxx20.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "talmirex/font/GlyphTable.h"

namespace talmirex::fontfile {

// A table that cannot be written: the message names the glyph.
class BdfExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BdfFont {
    const GlyphTable* table = nullptr;
    int pixelSize = 0;         // the font's size: its rows from row 1 to the baseline (8, 12, 16, 24)
    std::int16_t spacing = 1;  // added to every advance, as the text procedures' Spacing
    std::string generatedBy;   // the command that wrote the file, for its first comment
};

// The BDF text of the font; throws BdfExportError where a glyph's advance
// would be negative (a spacing below -W - 1) or the pixel size is below 1.
// Any pixel size from 1 up is written as given (POINT_SIZE ten times it).
std::string WriteBdf(const BdfFont& font);

// The module's credit and the project's licence, as the font files carry them.
extern const char* const FontCopyright;
extern const char* const FontNotice;

}  // namespace talmirex::fontfile
