/*
 * Reads one bitmap strike of a font file through FreeType and copies its glyphs into cells. Bytes
 * from a path or from the caller meet in ReadFontBytes, which checks their size and unpacks them
 * if they are compressed; ReadFaceOfBytes then opens the face and ReadFace walks the requested
 * bytes. The strike has to be selected before metrics are read or glyphs loaded, and the baseline
 * row must be known before a cell is placed. Failures are thrown as FontFileError with the font's
 * name in front, and several also ask DamageOf for a better reason.
 */
#include "talmirex/fontfile/FontFileReader.h"

#include "talmirex/font/CodePage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

#include "FontFileBytes.h"
#include "FontFileDamage.h"
#include "FontFileLimits.h"
#include "FontFileUnpack.h"
#include "FreeTypeErrorText.h"
#include "talmirex/glyphsource/GlyphSource.h"

namespace talmirex::fontfile {

namespace {

// A GlyphCode header character is 'A' + value and one byte.
constexpr int MaxHeaderValue = 0xFF - 'A';  // 190
// Widths start at 1 while rows start at 0, so the limit for columns is 191 and the highest row is
// 190.
constexpr int MaxColumns = MaxHeaderValue + 1;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

[[noreturn]] void Fail(const std::string& name, const std::string& message) {
    throw FontFileError(name + ": " + message);
}

[[noreturn]] void FailGlyph(const std::string& name, std::uint8_t character, const std::string& message) {
    Fail(name, "glyph " + glyphsource::GlyphName(character) + " " + message);
}

// FreeType gives these values in 64ths of a pixel; adding 32 rounds to the nearest pixel. 800 is
// 12.5 pixels and becomes 832 >> 6 = 13.
int PixelsOf(FT_Pos value26d6) { return static_cast<int>((value26d6 + 32) >> 6); }

std::string SizeList(FT_Face face) {
    std::string list;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (i > 0) list += ", ";
        list += std::to_string(PixelsOf(face->available_sizes[i].y_ppem));
    }
    return list;
}

// The bytes FreeType read the face from, and the name messages give them.
struct FontBytes {
    // Borrowed, not copied: the bytes must outlive the face opened on them.
    std::span<const std::uint8_t> bytes;
    std::string name;
};

// Returns the index of the strike to select. Without a requested size the font must have exactly
// one strike, so that no choice is made silently; if two strikes round to the requested size, the
// first is taken.
int ChooseStrike(FT_Face face, const FontBytes& file, const FontFileRequest& request) {
    const std::string& name = file.name;
    if (face->num_fixed_sizes <= 0) {
        // A bitmap-only file cut short before its strikes looks like an outline font to FreeType.
        if (const auto damage = DamageOf(file.bytes)) Fail(name, *damage + "; FreeType finds no bitmap strike in it");
        Fail(name, FT_IS_SCALABLE(face) ? "is a scalable font without bitmap strikes; only bitmap fonts can be read"
                                        : "has no bitmap strikes");
    }
    if (!request.pixelSize) {
        if (face->num_fixed_sizes == 1) return 0;
        Fail(name, "has " + std::to_string(face->num_fixed_sizes) + " bitmap strikes, of pixel sizes " +
                       SizeList(face) + "; choose one with --pixel-size");
    }
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (PixelsOf(face->available_sizes[i].y_ppem) == *request.pixelSize) return i;
    }
    Fail(name, "has no strike of pixel size " + std::to_string(*request.pixelSize) + "; its pixel sizes: " +
                   SizeList(face));
}

// Prefers a Unicode charmap; a font without one is taken in its own
// encoding, its codes as bytes.
void ChooseCharmap(FT_Face face) {
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) return;
    // A charmap that is already active stays; the file's first one is set only where there is
    // none.
    if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
}

bool BitmapInk(const FT_Bitmap& bitmap, unsigned column, unsigned row) {
    // Pitch is signed. Without the cast, the unsigned row would make the product unsigned, and a
    // negative pitch would become a huge offset.
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    switch (bitmap.pixel_mode) {
        // The leftmost pixel is the highest bit: column 10 is in byte 1 under the mask 0x80 >> 2 =
        // 0x20.
        case FT_PIXEL_MODE_MONO: return (line[column >> 3] & (0x80u >> (column & 7))) != 0;
        case FT_PIXEL_MODE_GRAY: return line[column] >= 128;
        // Grey levels count as ink from the upper half of their range: 2 of 3 here, 8 of 15 and
        // 128 of 255 in the other depths. Column 5 is in byte 1, shifted right by 4.
        case FT_PIXEL_MODE_GRAY2: return ((line[column >> 2] >> (6 - 2 * (column & 3))) & 3) >= 2;
        case FT_PIXEL_MODE_GRAY4: return ((line[column >> 1] >> (4 - 4 * (column & 1))) & 15) >= 8;
        // Only the alpha byte decides, so an opaque pixel is ink whatever its colour.
        case FT_PIXEL_MODE_BGRA: return line[4 * column + 3] >= 128;
        default: return false;
    }
}

// One glyph of the selected strike as a cell of ours.
GlyphCell CellOfSlot(FT_GlyphSlot slot, int baselineRow, const std::string& name, std::uint8_t character) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const int advance = PixelsOf(slot->advance.x);
    if (advance < 1) {
        FailGlyph(name, character,
                  "has an advance of " + std::to_string(advance) + " pixels; a glyph of ours is 1 column wide or more");
    }
    if (advance > MaxColumns) {
        FailGlyph(name, character,
                  "has an advance of " + std::to_string(advance) + " pixels, more than the " +
                      std::to_string(MaxColumns) + " columns a glyph of ours can be");
    }

    const int bitmapRows = static_cast<int>(bitmap.rows);
    const int bitmapColumns = static_cast<int>(bitmap.width);
    GlyphCell cell;
    cell.columns = advance;
    if (bitmapRows == 0 || bitmapColumns == 0) {
        // A glyph without pixels, such as a space, still needs its width, so it becomes one blank
        // row at the baseline.
        cell.topRow = cell.bottomRow = std::clamp(baselineRow, 0, MaxHeaderValue);
        cell.ink.assign(static_cast<std::size_t>(advance), 0);
        return cell;
    }

    // A glyph whose size is given without its bitmap (a BDF glyph with a
    // BBX and no BITMAP lines) comes from FreeType without pixels.
    if (bitmap.buffer == nullptr) {
        FailGlyph(name, character, "has a bitmap of " + std::to_string(bitmapColumns) + " x " +
                                       std::to_string(bitmapRows) + " pixels but no bitmap data");
    }

    // Bitmap row i lies (bitmap_top - 1 - i) pixel rows above the baseline,
    // which is our row baselineRow - that. The cell spans the bitmap's rows;
    // blank rows out of reach are dropped.
    const int firstRow = baselineRow - (slot->bitmap_top - 1);
    // With baselineRow 12, bitmap_top 9 and 10 bitmap rows, firstRow is 12 - 8 = 4 and the last
    // row is 13. Cutting the range to 0..190 loses no ink, since the loop below refuses ink
    // outside it.
    cell.topRow = std::max(firstRow, 0);
    cell.bottomRow = std::min(firstRow + bitmapRows - 1, MaxHeaderValue);
    // A bitmap wholly out of range leaves the bounds crossed: firstRow -5 with 3 rows gives top 0
    // and bottom -3. The cell then becomes one row at the baseline, and it stays blank because ink
    // in such a bitmap is refused.
    if (cell.topRow > cell.bottomRow) cell.topRow = cell.bottomRow = std::clamp(baselineRow, 0, MaxHeaderValue);
    cell.ink.assign(static_cast<std::size_t>(cell.columns) * static_cast<std::size_t>(cell.Rows()), 0);
    for (int i = 0; i < bitmapRows; ++i) {
        for (int j = 0; j < bitmapColumns; ++j) {
            // The position checks apply to ink only, so blank padding left of the origin or past
            // the advance is accepted.
            if (!BitmapInk(bitmap, static_cast<unsigned>(j), static_cast<unsigned>(i))) continue;
            const int column = slot->bitmap_left + j;
            const int row = firstRow + i;
            if (column < 0) {
                FailGlyph(name, character, "has ink " + std::to_string(-column) + " column(s) left of its origin (row " +
                                               std::to_string(row) + "); a glyph of ours starts at its origin");
            }
            if (column >= advance) {
                FailGlyph(name, character, "has ink in column " + std::to_string(column) + " (row " + std::to_string(row) +
                                               "), past its advance of " + std::to_string(advance) +
                                               "; a glyph of ours is its advance wide");
            }
            if (row < 0) {
                FailGlyph(name, character, "has ink " + std::to_string(-row) +
                                               " row(s) above row 0, the highest row of ours: the font is taller than "
                                               "its ascent and its pixel size allow");
            }
            if (row > MaxHeaderValue) {
                FailGlyph(name, character,
                          "reaches row " + std::to_string(row) + " with ink: taller than the encoder can take (rows 0 to " +
                              std::to_string(MaxHeaderValue) + ")");
            }
            // The checks above keep this index inside the cell: the column is below the advance,
            // and a row of the bitmap within 0..190 lies between topRow and bottomRow.
            cell.ink[static_cast<std::size_t>(row - cell.topRow) * static_cast<std::size_t>(cell.columns) +
                     static_cast<std::size_t>(column)] = 1;
        }
    }
    return cell;
}

FontFileContents ReadFace(FT_Face face, const FontBytes& file, const FontFileRequest& request) {
    const std::string& name = file.name;
    const int strike = ChooseStrike(face, file, request);
    // FreeType returns 0 for success. The size metrics and the glyph loads below refer to the
    // strike selected here.
    if (const FT_Error error = FT_Select_Size(face, strike)) {
        Fail(name, "FreeType cannot select its strike of pixel size " +
                       std::to_string(PixelsOf(face->available_sizes[strike].y_ppem)) + ": " + FreeTypeErrorText(error));
    }
    ChooseCharmap(face);

    FontFileContents contents;
    contents.name = name;
    contents.pixelSize = PixelsOf(face->available_sizes[strike].y_ppem);
    const int ascent = PixelsOf(face->size->metrics.ascender);
    // Keeps the baseline between row 0 and the pixel size: at pixel size 13, an ascent of 11 gives
    // row 11 and an ascent of 15 gives row 13.
    contents.baselineRow = std::max(0, std::min(ascent, contents.pixelSize));

    const bool unicode = face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_UNICODE;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never get past a last
    // byte of 255.
    for (int byte = request.firstByte; byte <= request.lastByte; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (!IsPrintableByte(character)) continue;
        // The dereference relies on CodePointOfByte having a value for each byte that passed
        // IsPrintableByte.
        const char32_t code = unicode ? *CodePointOfByte(character) : char32_t{character};
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        // Index 0 is FreeType's answer for a character the font lacks. Such a byte is left out
        // without an error, so the glyphs may have gaps.
        if (index == 0) continue;
        if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_COLOR)) {
            const auto damage = DamageOf(file.bytes);
            FailGlyph(name, character,
                      "cannot be loaded: " + FreeTypeErrorText(error) + (damage ? "; the file " + *damage : ""));
        }
        if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP) FailGlyph(name, character, "has no bitmap in this strike");
        // FreeType reuses the face's glyph slot on the next load, so the pixels are copied into a
        // cell before the loop goes on.
        contents.glyphs.push_back({character, CellOfSlot(face->glyph, contents.baselineRow, name, character)});
    }
    // Contents that are returned hold at least one glyph; a range with its first byte after its
    // last also ends up here.
    if (contents.glyphs.empty()) {
        Fail(name, "has none of the bytes " + glyphsource::GlyphName(request.firstByte) + " to " +
                       glyphsource::GlyphName(request.lastByte));
    }
    return contents;
}

Library OpenLibrary(const std::string& name) {
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library)) Fail(name, "FreeType cannot start: " + FreeTypeErrorText(error));
    return Library(library);
}

// FreeType's refusal, and what the file's tables show where it is damaged.
[[noreturn]] void FailRefused(const FontBytes& file, FT_Error error) {
    const std::string reason = "FreeType cannot read it as a font (" + FreeTypeErrorText(error) + ")";
    if (const auto damage = DamageOf(file.bytes)) Fail(file.name, *damage + "; " + reason);
    Fail(file.name, reason);
}

FontFileContents ReadFaceOfBytes(const FontBytes& file, const FontFileRequest& request) {
    const Library library = OpenLibrary(file.name);
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Memory_Face(library.get(), file.bytes.data(),
                                                  static_cast<FT_Long>(file.bytes.size()), 0, &face)) {
        FailRefused(file, error);
    }
    // Declared after the library, so it is destroyed first: a face must be released before
    // FT_Done_FreeType, which would otherwise free it and leave this owner to free it again.
    const Face owner(face);
    return ReadFace(face, file, request);
}

}  // namespace

FontFileContents ReadFontFile(const std::string& path, const FontFileRequest& request) {
    const std::vector<std::uint8_t> bytes = ReadFontFileBytes(path);
    return ReadFontBytes(bytes, path, request);
}

FontFileContents ReadFontBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                               const FontFileRequest& request) {
    // ReadFontFile has already applied this limit to a file; here it also covers bytes handed in
    // directly.
    if (bytes.size() > MaxFontFileBytes) Fail(name, "is " + std::to_string(bytes.size()) + " bytes, " + MoreThanAFontFileMayHave());
    // The unpacked vector lives until the return below is done, which is as long as the face reads
    // from it. DamageOf then sees the unpacked bytes too, whose directory it can follow.
    if (const std::optional<std::vector<std::uint8_t>> unpacked = UnpackIfCompressed(bytes, name)) {
        return ReadFaceOfBytes({*unpacked, name}, request);
    }
    return ReadFaceOfBytes({bytes, name}, request);
}

}  // namespace talmirex::fontfile
