#pragma once
// Any bitmap font file as a font of ours, at run time: the file is read
// through FreeType (BDF, PCF, bitmap-only OpenType), each glyph of the
// bytes 20h to 7Eh is encoded into a GlyphCode, and the codes become a
// GlyphTable through talmirex::CheckGlyphTable, so the drawing core draws
// it on every surface like the built-in fonts:
//
//   const talmirex::fontfile::LoadedFont font = talmirex::fontfile::LoadFontFile("ter-u16n.pcf.gz");
//   talmirex::DrawTextWith(font.Table(), "Hello", 10, 20, 15, 0, surface);
//
// With spacing 0 every ink pixel lands where the file's own advances and
// offsets put it. Bytes the file lacks draw the default glyph. The rows
// follow the rules of FontFileReader.h (the table's baseline is the file's);
// what cannot be read throws FontFileError, whose message names the file and
// the glyph.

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
    LoadedFont(const LoadedFont&) = delete;  // the table views the codes held here
    LoadedFont& operator=(const LoadedFont&) = delete;

    const GlyphTable& Table() const { return *table_; }
    int PixelSize() const { return pixelSize_; }
    int BaselineRow() const { return baselineRow_; }

private:
    friend LoadedFont LoadFont(const FontFileContents& contents);
    LoadedFont() = default;

    std::vector<std::string> codes_;  // the elements stay put when the vector moves
    std::optional<GlyphTable> table_;  // always there once made
    int pixelSize_ = 0;
    int baselineRow_ = 0;
};

// The font of a file's contents (as ReadFontFile gives them).
LoadedFont LoadFont(const FontFileContents& contents);

// Reads the file and makes its font; throws FontFileError.
LoadedFont LoadFontFile(const std::string& path, const FontFileRequest& request = {});

}  // namespace talmirex::fontfile
