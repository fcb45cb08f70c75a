#pragma once
// Reading a bitmap font through FreeType (BDF, PCF, bitmap-only OpenType,
// anything FreeType reads with bitmap strikes) into glyph cells of ours.
//
// The rules, for one strike of the file:
// - without a pixel size a file with one strike uses it; a file with several
//   needs one, and the message lists its sizes;
// - rows: the row FONT_ASCENT above the baseline is our row 1, so the
//   baseline is our row FONT_ASCENT; a font whose ascent is taller than its
//   pixel size has its baseline on row PIXEL_SIZE instead and starts at
//   row 0, and ink above row 0 is an error. (The 24-row font's file is such
//   a font: its "i" and "j" reach row 0.)
// - a glyph's cell is its advance wide and spans the rows of its bitmap;
//   ink left of the origin or past the advance is an error naming the glyph;
// - a glyph with no bitmap rows (a space, often) is one blank row on the
//   baseline;
// - a cell must fit a GlyphCode's header: 1 to 191 columns, rows 0 to 190.
// Every error is a FontFileError whose message names the file and, where it
// is about one glyph, the glyph.
//
// What is read:
// - from a path only a regular file (or a symlink to one): a directory, a
//   FIFO, a device or a socket is refused with its kind before anything is
//   read from it, and a file that cannot be opened gets the system's reason
//   ("No such file or directory", "Permission denied", "Too many levels of
//   symbolic links");
// - at most MaxFontFileBytes, as the file holds it and, for a file
//   compressed with gzip or compress (.pcf.gz, .pcf.Z), once unpacked:
//   unpacking stops as soon as it passes the limit. Bitmap fonts are far
//   smaller (a PCF of several thousand glyphs takes a few MiB);
// - a file FreeType refuses, or finds no strike in, whose table directory
//   reaches past its end is said to be damaged or cut short, with the table.

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "talmirex/fontfile/GlyphCell.h"

namespace talmirex::fontfile {

// The most bytes a font file may have, packed or unpacked: 32 MiB.
inline constexpr std::size_t MaxFontFileBytes = std::size_t{32} * 1024 * 1024;

class FontFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FontFileGlyph {
    std::uint8_t character = 0;
    GlyphCell cell;
};

struct FontFileContents {
    std::string name;                 // the file, as messages name it
    int pixelSize = 0;                // of the strike read
    int baselineRow = 0;              // our row the baseline lies on
    std::vector<FontFileGlyph> glyphs;  // in byte order; only bytes the font has
};

struct FontFileRequest {
    std::optional<int> pixelSize;     // the strike to read; needed where a file has several
    std::uint8_t firstByte = 0x20;    // the bytes asked for, printable ones only (CodePage.h),
    std::uint8_t lastByte = 0xFF;     // looked up as the Unicode code points they stand for
};

// Reads the file at `path`. Throws FontFileError.
FontFileContents ReadFontFile(const std::string& path, const FontFileRequest& request);

// The same for a font file's bytes held in memory; `name` names it in messages.
FontFileContents ReadFontBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                               const FontFileRequest& request);

}  // namespace talmirex::fontfile
