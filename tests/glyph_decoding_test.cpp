// Decoding GlyphCodes and looking bytes up in the 8-row table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingTarget.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"

namespace talmirex {
namespace {

using testing::RecordingTarget;

// Draws one glyph code alone, as the only entry of a checked table, with its
// column 0 on x 0 and cell row r on screen row r.
RecordingTarget DrawAlone(std::string_view code) {
    const std::array<GlyphEntry, 1> entries{{{'x', code}}};
    const GlyphTableCheck checked = CheckGlyphTable(entries);
    RecordingTarget target;
    if (!checked.table) {
        ADD_FAILURE() << Describe(checked.problem);
        return target;
    }
    DrawTextWith(*checked.table, "x", 0, 1, 15, 0, target);
    return target;
}

// The glyph's cell as rows of '#' and '.', from a draw at x 0, y 1 (so a
// cell row r lands on screen row r) with the plain colour 15. Cells outside
// columns 0..W are included up to `columns`.
std::vector<std::string> Picture(const GlyphCode& glyph, int columns = -1) {
    const RecordingTarget target = DrawAlone(glyph.Text());
    if (columns < 0) columns = glyph.Columns();
    std::vector<std::string> rows;
    for (int row = glyph.TopRow(); row <= glyph.BottomRow(); ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) line += target.InkPositions().count({column, row}) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

TEST(GlyphDecoding, HeaderFieldsComeFromTheFirstFourBytes) {
    const GlyphCode a = Font8.Lookup('a');
    EXPECT_EQ(a.Text(), "DDI1abdaabbaabaae");
    EXPECT_EQ(a.Columns(), 4);
    EXPECT_EQ(a.TopRow(), 3);
    EXPECT_EQ(a.BottomRow(), 8);
    EXPECT_TRUE(a.StartsWithInk());
    EXPECT_EQ(a.CoveredCells(), 24);
}

struct PictureCase {
    const char* name;
    std::uint8_t character;
    std::vector<std::string> rows;
};

class GlyphPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(GlyphPictures, DecodeColumnByColumn) { EXPECT_EQ(Picture(Font8.Lookup(GetParam().character)), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Font8, GlyphPictures,
    ::testing::Values(
        // The worked example: 13 runs, 24 cells, rows 3 to 8.
        PictureCase{"a", 'a', {"###.", "...#", ".###", "#..#", "#..#", "####"}},
        // Start state 0: column 0 blank down to row 7; the dot on row 1 of column 1.
        PictureCase{"j", 'j', {".#", "..", ".#", ".#", ".#", ".#", ".#", "##"}},
        // Top row equal to the bottom row.
        PictureCase{"minus", '-', {"###"}},
        PictureCase{"comma", ',', {".#", "##", "##"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GlyphDecoding, ARunLongerThanItsColumnWrapsToTheNextColumn) {
    // "B": the first run, 9 ink pixels, fills column 0 (rows 1 to 8) and row 1 of column 1.
    const RecordingTarget target = DrawAlone(Font8.Lookup('B').Text());
    std::vector<testing::PixelCall> firstRun(target.calls.begin(), target.calls.begin() + 9);
    std::vector<testing::PixelCall> expected;
    for (int row = 1; row <= 8; ++row) expected.push_back(testing::Put(0, row, 15));
    expected.push_back(testing::Put(1, 1, 15));
    EXPECT_EQ(firstRun, expected);
    EXPECT_FALSE(target.InkPositions().count({1, 2}));
}

TEST(GlyphDecoding, AtSignLeavesItsLastThreeCellsUntouched) {
    const RecordingTarget target = DrawAlone(Font8.Lookup('@').Text());
    for (int row = 6; row <= 8; ++row) EXPECT_FALSE(target.InkPositions().count({6, row})) << row;
    EXPECT_EQ(Font8.Lookup('@').CoveredCells(), 46);
}

TEST(GlyphDecoding, ZeroOrNegativeRunVisitsNoCellButFlipsTheState) {
    // "`" is 60h, a run of no pixels; "@" (40h) is a run of -32.
    for (const char* code : {"BBC1a`a", "BBC1a@a"}) {
        const RecordingTarget target = DrawAlone(code);
        // ink 1, empty (blank), ink 1 again: rows 1 and 2 of column 0.
        EXPECT_EQ(target.calls, (std::vector{testing::Put(0, 1, 15), testing::Put(0, 2, 15)})) << code;
    }
}

TEST(GlyphDecoding, RunCharactersAreUnsignedBytes) {
    // 91h is a run of 49, not a negative one: 3 columns of 16 rows and one pixel.
    const GlyphCode code("DBQ1\x91");
    EXPECT_EQ(code.Run(0), 49);
    const RecordingTarget target = DrawAlone(code.Text());
    EXPECT_EQ(target.PutCount(), 49u);
    EXPECT_EQ(target.calls.back(), testing::Put(3, 1, 15));
}

TEST(GlyphLookup, BytesWithoutAnEntryTakeTheDefaultGlyph) {
    for (const std::uint8_t byte : {std::uint8_t{'#'}, std::uint8_t{'~'}, std::uint8_t{'['}, std::uint8_t{0x00},
                                    std::uint8_t{0x1B}, std::uint8_t{0x7F}, std::uint8_t{0xE9}, std::uint8_t{0xFF}}) {
        EXPECT_FALSE(Font8.HasEntry(byte)) << int{byte};
        EXPECT_EQ(Font8.Lookup(byte), DefaultGlyph) << int{byte};
    }
    EXPECT_EQ(DefaultGlyph.Text(), "FDH0a");
    EXPECT_EQ(Font8.Lookup(' ').Text(), "FEI0a");
}

TEST(GlyphLookup, CapitalsAndSmallLettersAreDifferentGlyphs) {
    EXPECT_NE(Font8.Lookup('i'), Font8.Lookup('I'));
    EXPECT_NE(Font8.Lookup('l'), Font8.Lookup('1'));
    EXPECT_NE(Font8.Lookup('i'), Font8.Lookup('l'));
    EXPECT_EQ(Font8.Lookup('I').Columns(), 2);
    EXPECT_EQ(Font8.Lookup('l').Columns(), 1);
    EXPECT_EQ(Font8.Lookup('i').Columns(), 1);
}

// Every code of the four tables can be walked: at least one run, top <= bottom,
// its runs within its cell. (The tables are also checked when they are
// compiled; this keeps the check visible if that ever changes.)
TEST(GlyphTables, EveryCodeIsWellFormed) {
    for (const GlyphTable* table : {&Font8, &Font12, &Font16, &Font24}) {
        for (int byte = 0; byte < 256; ++byte) {
            const GlyphCode code = table->Lookup(static_cast<std::uint8_t>(byte));
            EXPECT_FALSE(FindGlyphCodeProblem(code.Text())) << byte << " " << code.Text();
        }
    }
}

TEST(GlyphTables, TheEightRowFontHasItsEightyOneEntries) {
    int entries = 0;
    for (int byte = 0; byte < 256; ++byte) entries += Font8.HasEntry(static_cast<std::uint8_t>(byte)) ? 1 : 0;
    EXPECT_EQ(entries, 81);
    // Every glyph covers its cell exactly but the two blank ones and "@".
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (!Font8.HasEntry(character) || character == ' ' || character == '@') continue;
        const GlyphCode code = Font8.Lookup(character);
        EXPECT_EQ(code.CoveredCells(), code.Columns() * code.Rows()) << code.Text();
    }
}

}  // namespace
}  // namespace talmirex
