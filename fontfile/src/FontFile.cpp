/*
 * Turns the contents of a font file into a glyph table that keeps its own storage: each cell is
 * encoded to a code, entries are built over the stored codes, and the table is checked over the
 * entries before the font is returned.
 */
#include "talmirex/fontfile/FontFile.h"

#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/fontfile/FontFileImport.h"

namespace talmirex::fontfile {

LoadedFont LoadFont(const FontFileContents& contents) {
    LoadedFont font;
    font.pixelSize_ = contents.pixelSize;
    font.baselineRow_ = contents.baselineRow;
    const std::vector<glyphsource::FontEntry> encoded = EncodeContents(contents);
    // Both vectors are filled to their size before any view is taken of
    // them, so neither moves its elements after.
    font.codes_.reserve(encoded.size());
    font.entries_.reserve(encoded.size());
    for (const glyphsource::FontEntry& entry : encoded) {
        font.codes_.push_back(entry.code);
        font.entries_.push_back({entry.character, font.codes_.back()});
    }
    GlyphTableOptions options;
    options.baselineRow = contents.baselineRow;
    // The size depends on the entries and on the baseline row in the options, so both are set
    // first; the storage gets its full size before the options refer to it.
    font.inkForm_.resize(InkFormWords(font.entries_, options));
    options.inkFormStorage = font.inkForm_;
    const GlyphTableCheck checked = CheckGlyphTable(font.entries_, options);
    if (!checked.table) throw FontFileError(contents.name + ": " + Describe(checked.problem));
    font.table_ = checked.table;
    return font;
}

LoadedFont LoadFontFile(const std::string& path, const FontFileRequest& request) {
    return LoadFont(ReadFontFile(path, request));
}

}  // namespace talmirex::fontfile
