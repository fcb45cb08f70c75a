#pragma once
// Font files read back through FreeType, for the tests of the font-file
// export and import: a face with its one strike selected, each glyph's
// bitmap and metrics, and a text laid out as a text stack lays it out.
// Header-only, so that only the tests that include it link FreeType.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "talmirex/font/CodePage.h"

namespace talmirex::testing {

struct FontGlyph {
    int width = 0;    // the bitmap's columns and rows
    int rows = 0;
    int left = 0;     // bitmap_left: columns from the origin to the bitmap
    int top = 0;      // bitmap_top: rows from the baseline up to the bitmap's top
    int advance = 0;  // pixels
    std::set<std::pair<int, int>> ink;  // (column, row) within the bitmap
};

class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::string& path) {
        if (FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            return;
        }
        if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
        FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    }
    ~FreeTypeFace() {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool Open() const { return face_ != nullptr; }
    FT_Face Face() const { return face_; }
    int Strikes() const { return face_->num_fixed_sizes; }
    int PixelSize() const { return static_cast<int>((face_->available_sizes[0].y_ppem + 32) >> 6); }

    // The glyph of a byte (as its ISO 8859-1 code point), or nothing when the
    // font has none.
    // A byte's glyph: under a Unicode charmap, the one of the code point the
    // byte stands for (CodePage.h).
    std::optional<FontGlyph> Glyph(std::uint8_t character) const {
        FT_ULong code = character;
        if (face_->charmap != nullptr && face_->charmap->encoding == FT_ENCODING_UNICODE) {
            const std::optional<char32_t> codePoint = CodePointOfByte(character);
            if (!codePoint) return std::nullopt;
            code = *codePoint;
        }
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) != 0) return std::nullopt;
        const FT_GlyphSlot slot = face_->glyph;
        FontGlyph glyph;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.rows = static_cast<int>(slot->bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        for (int row = 0; row < glyph.rows; ++row) {
            const unsigned char* line = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
            for (int column = 0; column < glyph.width; ++column) {
                if ((line[column >> 3] & (0x80 >> (column & 7))) != 0) glyph.ink.insert({column, row});
            }
        }
        return glyph;
    }

    std::optional<long> IntegerProperty(const char* name) const {
        BDF_PropertyRec property;
        if (FT_Get_BDF_Property(face_, name, &property) != 0) return std::nullopt;
        if (property.type == BDF_PROPERTY_TYPE_INTEGER) return property.u.integer;
        if (property.type == BDF_PROPERTY_TYPE_CARDINAL) return static_cast<long>(property.u.cardinal);
        return std::nullopt;
    }

    std::optional<std::string> StringProperty(const char* name) const {
        BDF_PropertyRec property;
        if (FT_Get_BDF_Property(face_, name, &property) != 0 || property.type != BDF_PROPERTY_TYPE_ATOM ||
            property.u.atom == nullptr) {
            return std::nullopt;
        }
        return std::string(property.u.atom);
    }

    // The ink of a text laid out from the origin at column 0, with
    // `baselineRow` the screen row that sits on the baseline: each glyph's
    // bitmap placed by its offsets, the pen moved on by its advance; screen
    // rows grow downward, as ours do.
    std::set<std::pair<int, int>> LayOut(std::string_view text, int baselineRow) const {
        std::set<std::pair<int, int>> ink;
        int pen = 0;
        for (const char byte : text) {
            const std::optional<FontGlyph> glyph = Glyph(static_cast<std::uint8_t>(byte));
            if (!glyph) continue;
            for (const auto& [column, row] : glyph->ink) ink.insert({pen + glyph->left + column, baselineRow - (glyph->top - 1) + row});
            pen += glyph->advance;
        }
        return ink;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace talmirex::testing
