#pragma once
// Any bitmap font file as a font of ours, at run time: the file is read
// through FreeType (BDF, PCF, bitmap-only OpenType), each glyph of the
// printable bytes 20h to FFh (CodePage.h) is encoded into a GlyphCode, and
// the codes become a
// GlyphTable through talmirex::CheckGlyphTable, so the drawing core draws
// it on every surface like the built-in fonts:
//
//   const talmirex::fontfile::LoadedFont font = talmirex::fontfile::LoadFontFile("ter-u16n.pcf.gz");
//   talmirex::DrawTextWith(font.Table(), "Hello", 10, 20, 15, 0, surface);
//
// The table carries the derived form of its glyphs (CheckGlyphTable.h), made
// once as the font is loaded and held here beside the codes, so that on
// memory surfaces its glyphs are stored as fast as the built-in fonts'; a
// font too large for the form (a glyph over 64 pixels high or wide) is drawn
// without it, the same pixels.
//
// With spacing 0 every ink pixel lands where the file's own advances and
// offsets put it. Bytes the file lacks draw the default glyph. The rows
// follow the rules of FontFileReader.h (the table's baseline is the file's);
// what cannot be read throws FontFileError, whose message names the file and
// the glyph.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "talmirex/font/GlyphTable.h"
#include "talmirex/fontfile/FontFileReader.h"

namespace talmirex::fontfile {

class LoadedFont {
public:
    LoadedFont(LoadedFont&&) = default;
    LoadedFont& operator=(LoadedFont&&) = default;
    // The table views the entries, the codes and the form held here: a copy
    // would view the original's. A move hands over the vectors' storage,
    // which stays where the table points.
    LoadedFont(const LoadedFont&) = delete;
    LoadedFont& operator=(const LoadedFont&) = delete;

    const GlyphTable& Table() const { return *table_; }
    int PixelSize() const { return pixelSize_; }
    int BaselineRow() const { return baselineRow_; }

private:
    friend LoadedFont LoadFont(const FontFileContents& contents);
    LoadedFont() = default;

    std::vector<std::string> codes_;      // the elements stay put when the vector moves
    std::vector<GlyphEntry> entries_;     // the table's entries, views of codes_: they stay put too
    std::vector<std::uint16_t> inkForm_;  // the table's derived form: its words stay put too
    std::optional<GlyphTable> table_;     // always there once made
    int pixelSize_ = 0;
    int baselineRow_ = 0;
};

// The font of a file's contents (as ReadFontFile gives them).
LoadedFont LoadFont(const FontFileContents& contents);

// Reads the file and makes its font; throws FontFileError.
LoadedFont LoadFontFile(const std::string& path, const FontFileRequest& request = {});

}  // namespace talmirex::fontfile
