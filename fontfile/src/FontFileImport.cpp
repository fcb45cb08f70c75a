/*
 * Hands the cells read from a font file to the glyph source code, which encodes them or writes
 * them out as text pictures. Both ways go through PicturesOf, so the codes and the written
 * pictures come from the same rows.
 */
#include "talmirex/fontfile/FontFileImport.h"

namespace talmirex::fontfile {

namespace {

glyphsource::GlyphPicture PictureOf(const FontFileGlyph& glyph, const std::string& where) {
    glyphsource::GlyphPicture picture;
    picture.character = glyph.character;
    picture.columns = glyph.cell.columns;
    picture.topRow = glyph.cell.topRow;
    picture.bottomRow = glyph.cell.bottomRow;
    picture.where = where;
    // Rows are font rows and both ends count: a cell from row 3 to row 5 gives three lines, the
    // first of them for row 3.
    for (int row = glyph.cell.topRow; row <= glyph.cell.bottomRow; ++row) {
        std::string line;
        for (int column = 0; column < glyph.cell.columns; ++column) line += glyph.cell.Ink(column, row) ? '#' : '.';
        picture.rows.push_back(std::move(line));
    }
    return picture;
}

// A file name as one comment line: control bytes would end the line.
std::string OnOneLine(std::string text) {
    for (char& c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and the
        // letters of a UTF-8 name would turn into "?".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

}  // namespace

std::vector<glyphsource::GlyphPicture> PicturesOf(const FontFileContents& contents) {
    std::vector<glyphsource::GlyphPicture> pictures;
    for (const FontFileGlyph& glyph : contents.glyphs) pictures.push_back(PictureOf(glyph, contents.name));
    return pictures;
}

std::vector<glyphsource::FontEntry> EncodeContents(const FontFileContents& contents) {
    std::vector<glyphsource::FontEntry> entries;
    for (const glyphsource::GlyphPicture& picture : PicturesOf(contents)) {
        glyphsource::FontEntry entry;
        entry.character = picture.character;
        try {
            entry.code = glyphsource::EncodePicture(picture);
        } catch (const glyphsource::GlyphSourceError& error) {
            throw FontFileError(error.what());  // names the file and the glyph
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string PictureFileOf(const FontFileContents& contents) {
    // Called only for its exception: contents that cannot be encoded are refused here, before a
    // picture file is made of them.
    EncodeContents(contents);
    return glyphsource::WritePictureFile(
        PicturesOf(contents),
        {"Glyph pictures of " + OnOneLine(contents.name) + ", pixel size " + std::to_string(contents.pixelSize) + ",",
         "read by talmirex-glyph-encoder --from-font: the baseline is row " + std::to_string(contents.baselineRow) + "."});
}

}  // namespace talmirex::fontfile
