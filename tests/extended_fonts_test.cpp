// The four extended fonts: each holds its font's glyphs unchanged and a glyph
// of its own for every other printable byte, inside the font's rows, every
// shape its own but for the pairs that stand for the same mark.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "talmirex/font/CodePage.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"

namespace talmirex {
namespace {

// Checks each extended font against the font it extends: the old glyphs are kept, the printable
// bytes are covered, and the added glyphs have distinct shapes within the original rows. The tests
// loop over one table of font pairs and try all 256 byte values in each. Shapes are compared by
// expanding the run-length glyph codes into sets of ink pixels, so two different codes that draw
// the same picture count as alike.
struct ExtendedFont {
    int rows;
    const GlyphTable* font;
    const GlyphTable* extended;
};

const std::array<ExtendedFont, 4> ExtendedFonts{{
    {8, &Font8, &Font8Latin1},
    {12, &Font12, &Font12Latin1},
    {16, &Font16, &Font16Latin1},
    {24, &Font24, &Font24Latin1},
}};

std::string ByteName(int byte) {
    char name[8];
    std::snprintf(name, sizeof name, "%02Xh", byte);
    return name;
}

TEST(ExtendedFonts, HoldEveryGlyphOfTheirFontUnchanged) {
    for (const ExtendedFont& font : ExtendedFonts) {
        for (int byte = 0; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            // A look-up of a byte without an entry still returns a glyph, so presence has to be
            // tested before the texts are compared.
            if (!font.font->HasEntry(character)) continue;
            EXPECT_TRUE(font.extended->HasEntry(character)) << font.rows << " rows, " << ByteName(byte);
            EXPECT_EQ(font.extended->Lookup(character).Text(), font.font->Lookup(character).Text())
                << font.rows << " rows, " << ByteName(byte);
        }
        EXPECT_EQ(font.extended->BaselineRow(), font.font->BaselineRow()) << font.rows << " rows";
    }
}

TEST(ExtendedFonts, HaveAGlyphForEveryPrintableByteAndNoOther) {
    for (const ExtendedFont& font : ExtendedFonts) {
        int entries = 0;
        for (int byte = 0; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            EXPECT_EQ(font.extended->HasEntry(character), IsPrintableByte(character))
                << font.rows << " rows, " << ByteName(byte);
            entries += font.extended->HasEntry(character);
            if (!font.extended->HasEntry(character)) {
                EXPECT_EQ(font.extended->Lookup(character).Text(), DefaultGlyph.Text());
            }
        }
        // The fixed count also guards IsPrintableByte: if it and the tables changed together, the
        // byte-by-byte comparison would still pass.
        EXPECT_EQ(entries, 218) << font.rows << " rows";
    }
}

// What a glyph looks like: its cell and its ink, as the walk draws it.
std::pair<std::string, std::set<std::pair<int, int>>> ShapeOf(const GlyphCode& glyph) {
    std::set<std::pair<int, int>> ink;
    int column = 0;
    int row = glyph.TopRow();
    bool isInk = glyph.StartsWithInk();
    // Runs alternate between ink and blank, going down each column and on into the next. With rows
    // 2 to 4, ink first and runs of 2 and 3, the ink is (0,2) and (0,3), and the blank run covers
    // (0,4), (1,2) and (1,3).
    for (std::size_t run = 0; run < glyph.RunCount(); ++run) {
        for (int cell = 0; cell < glyph.Run(run); ++cell) {
            if (isInk) ink.insert({column, row});
            if (++row > glyph.BottomRow()) {
                row = glyph.TopRow();
                ++column;
            }
        }
        // The flip comes after a run of zero length too, which keeps the alternation in step.
        isInk = !isInk;
    }
    // The cell is part of the shape, so blank glyphs of different widths, or equal ink in cells of
    // different sizes, count as different.
    const std::string cell = std::to_string(glyph.Columns()) + "x" + std::to_string(glyph.TopRow()) + "-" +
                             std::to_string(glyph.BottomRow());
    return {cell, ink};
}

// The no-break space draws as the space, the soft hyphen as the hyphen; any
// other two bytes that look alike must already look alike in the font.
TEST(ExtendedFonts, GiveEveryAddedGlyphAShapeOfItsOwn) {
    for (const ExtendedFont& font : ExtendedFonts) {
        std::map<std::pair<std::string, std::set<std::pair<int, int>>>, int> firstWithShape;
        for (int byte = 0; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            if (!font.extended->HasEntry(character)) continue;
            // emplace leaves an existing entry alone, so a third lookalike is still compared with
            // the lowest byte of that shape.
            const auto [at, isNew] = firstWithShape.emplace(ShapeOf(font.extended->Lookup(character)), byte);
            if (isNew) continue;
            const int earlier = at->second;
            const bool sharedInTheFont = font.font->HasEntry(character) && font.font->HasEntry(static_cast<std::uint8_t>(earlier));
            // Bytes are visited in ascending order, so the earlier one is always the lower and
            // each pair needs testing in one order only.
            const bool sameMark = (earlier == ' ' && byte == 0xA0) || (earlier == '-' && byte == 0xAD);
            EXPECT_TRUE(sharedInTheFont || sameMark)
                << font.rows << " rows: " << ByteName(byte) << " looks like " << ByteName(earlier);
        }
    }
}

TEST(ExtendedFonts, DrawTheAddedGlyphsWithinTheFontsRows) {
    for (const ExtendedFont& font : ExtendedFonts) {
        // The limits come from the original font, so an added glyph that reaches too far cannot
        // widen the range it is tested against.
        const FontRows rows = RowsOf(*font.font);
        for (int byte = 0; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            if (!font.extended->HasEntry(character) || font.font->HasEntry(character)) continue;
            const GlyphCode glyph = font.extended->Lookup(character);
            EXPECT_GE(glyph.TopRow(), rows.firstRow) << font.rows << " rows, " << ByteName(byte);
            EXPECT_LE(glyph.BottomRow(), rows.lastRow) << font.rows << " rows, " << ByteName(byte);
            // The no-break space is the one added glyph allowed to have no ink.
            if (byte != 0xA0) {
                EXPECT_FALSE(ShapeOf(glyph).second.empty()) << font.rows << " rows, " << ByteName(byte);
            }
        }
    }
}

}  // namespace
}  // namespace talmirex
