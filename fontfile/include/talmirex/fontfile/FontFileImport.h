#pragma once
// A font file's glyphs as glyph pictures of ours, the form a font editor's
// glyph comes back in and from which any bitmap font becomes a table of
// ours (talmirex-glyph-encoder --from-font). Every picture is encoded on the
// way, so that what cannot become a GlyphCode is refused before anything is
// written.

#include "talmirex/RequiresCxx20.h"

#include <string>
#include <vector>

#include "talmirex/fontfile/FontFileReader.h"
#include "talmirex/glyphsource/GlyphSource.h"

namespace talmirex::fontfile {

// The picture of each glyph, in byte order; `where` names the file.
std::vector<glyphsource::GlyphPicture> PicturesOf(const FontFileContents& contents);

// The GlyphCode of each glyph; throws FontFileError naming the file and the
// glyph where a code would be longer than 255 bytes.
std::vector<glyphsource::FontEntry> EncodeContents(const FontFileContents& contents);

// The picture file of the contents, after checking that every glyph encodes.
std::string PictureFileOf(const FontFileContents& contents);

}  // namespace talmirex::fontfile
