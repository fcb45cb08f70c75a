// The glyph tables of the 12-, 16- and 24-row fonts, checked glyph by glyph
// against the cells every character must have, the encoding's rules, the
// glyphs whose codes are fixed in full, and the widths of the sample lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Fonts.h"

namespace talmirex {
namespace {

// One glyph's cell. Both rows are inclusive, so the height is bottom - top + 1: {6, 4, 12} is 6
// columns by 9 rows, 54 pixels. A glyph may reach below the nominal size, as the 24-row comma does
// with row 26.
struct CellSize {
    int columns;
    int top;
    int bottom;
};

// Each character's cell in the 12-, 16- and 24-row fonts: columns, top row
// and bottom row.
struct CharacterCells {
    std::uint8_t character;
    CellSize font12;
    CellSize font16;
    CellSize font24;
};

// One row more than 80 does not compile, while one fewer leaves a zeroed element that the tests
// would take for byte 00h. A character must not be listed twice, or the test for shared codes
// would count it as two sharers.
constexpr std::array<CharacterCells, 80> Cells{{
    {0x61, {6, 4, 12}, {8, 5, 16}, {13, 6, 24}},  // "a"
    {0x62, {7, 1, 12}, {9, 1, 16}, {14, 1, 24}},  // "b"
    {0x63, {6, 4, 12}, {8, 5, 16}, {13, 6, 24}},  // "c"
    {0x64, {7, 1, 12}, {9, 1, 16}, {14, 1, 24}},  // "d"
    {0x65, {7, 4, 12}, {9, 5, 16}, {14, 6, 24}},  // "e"
    {0x66, {5, 1, 12}, {7, 1, 16}, {10, 1, 24}},  // "f"
    {0x67, {7, 3, 12}, {9, 3, 16}, {14, 3, 24}},  // "g"
    {0x68, {7, 1, 12}, {9, 1, 16}, {13, 1, 24}},  // "h"
    {0x69, {2, 1, 12}, {3, 1, 16}, {5, 0, 24}},  // "i"
    {0x6A, {4, 1, 12}, {5, 1, 16}, {8, 0, 24}},  // "j"
    {0x6B, {7, 1, 12}, {9, 1, 16}, {13, 1, 24}},  // "k"
    {0x6C, {3, 1, 12}, {4, 1, 16}, {5, 1, 24}},  // "l"
    {0x6D, {10, 4, 12}, {13, 5, 16}, {22, 6, 24}},  // "m"
    {0x6E, {7, 4, 12}, {9, 5, 16}, {13, 6, 24}},  // "n"
    {0x6F, {7, 4, 12}, {10, 5, 16}, {14, 6, 24}},  // "o"
    {0x70, {7, 4, 12}, {9, 5, 16}, {14, 6, 24}},  // "p"
    {0x71, {7, 4, 12}, {9, 5, 16}, {14, 6, 24}},  // "q"
    {0x72, {5, 4, 12}, {7, 5, 16}, {11, 6, 24}},  // "r"
    {0x73, {6, 4, 12}, {8, 5, 16}, {13, 6, 24}},  // "s"
    {0x74, {5, 2, 12}, {6, 2, 16}, {9, 3, 24}},  // "t"
    {0x75, {7, 4, 12}, {9, 5, 16}, {13, 6, 24}},  // "u"
    {0x76, {7, 4, 12}, {9, 5, 16}, {14, 6, 24}},  // "v"
    {0x77, {10, 4, 12}, {11, 5, 16}, {18, 6, 24}},  // "w"
    {0x78, {7, 4, 12}, {9, 5, 16}, {13, 6, 24}},  // "x"
    {0x79, {7, 4, 12}, {9, 5, 16}, {14, 6, 24}},  // "y"
    {0x7A, {6, 4, 12}, {8, 5, 16}, {12, 6, 24}},  // "z"
    {0x41, {9, 1, 12}, {12, 1, 16}, {18, 1, 24}},  // "A"
    {0x42, {8, 1, 12}, {11, 1, 16}, {16, 1, 24}},  // "B"
    {0x43, {8, 1, 12}, {11, 1, 16}, {17, 1, 24}},  // "C"
    {0x44, {8, 1, 12}, {11, 1, 16}, {17, 1, 24}},  // "D"
    {0x45, {8, 1, 12}, {10, 1, 16}, {15, 1, 24}},  // "E"
    {0x46, {8, 1, 12}, {10, 1, 16}, {16, 1, 24}},  // "F"
    {0x47, {9, 1, 12}, {12, 1, 16}, {18, 1, 24}},  // "G"
    {0x48, {9, 1, 12}, {12, 1, 16}, {18, 1, 24}},  // "H"
    {0x49, {3, 1, 12}, {4, 1, 16}, {6, 1, 24}},  // "I"
    {0x4A, {5, 1, 12}, {7, 1, 16}, {10, 1, 24}},  // "J"
    {0x4B, {8, 1, 12}, {11, 1, 16}, {17, 1, 24}},  // "K"
    {0x4C, {7, 1, 12}, {9, 1, 16}, {14, 1, 24}},  // "L"
    {0x4D, {11, 1, 12}, {14, 1, 16}, {22, 1, 24}},  // "M"
    {0x4E, {9, 1, 12}, {12, 1, 16}, {18, 1, 24}},  // "N"
    {0x4F, {10, 1, 12}, {13, 1, 16}, {20, 1, 24}},  // "O"
    {0x50, {8, 1, 12}, {11, 1, 16}, {16, 1, 24}},  // "P"
    {0x51, {10, 1, 12}, {13, 1, 17}, {21, 1, 25}},  // "Q"
    {0x52, {9, 1, 12}, {12, 1, 16}, {17, 1, 24}},  // "R"
    {0x53, {8, 1, 12}, {11, 1, 16}, {16, 1, 24}},  // "S"
    {0x54, {9, 1, 12}, {12, 1, 16}, {18, 1, 24}},  // "T"
    {0x55, {9, 1, 12}, {12, 1, 16}, {18, 1, 24}},  // "U"
    {0x56, {9, 1, 12}, {11, 1, 16}, {17, 1, 24}},  // "V"
    {0x57, {12, 1, 12}, {15, 1, 16}, {21, 1, 24}},  // "W"
    {0x58, {8, 1, 12}, {11, 1, 16}, {17, 1, 24}},  // "X"
    {0x59, {9, 1, 12}, {12, 1, 16}, {18, 1, 24}},  // "Y"
    {0x5A, {8, 1, 12}, {11, 1, 16}, {17, 1, 24}},  // "Z"
    {0x30, {7, 1, 12}, {10, 1, 16}, {15, 1, 24}},  // "0"
    {0x31, {4, 1, 12}, {5, 1, 16}, {7, 1, 24}},  // "1"
    {0x32, {7, 1, 12}, {9, 1, 16}, {14, 1, 24}},  // "2"
    {0x33, {7, 1, 12}, {9, 1, 16}, {14, 1, 24}},  // "3"
    {0x34, {8, 1, 12}, {10, 1, 16}, {16, 1, 24}},  // "4"
    {0x35, {7, 1, 12}, {10, 1, 16}, {14, 1, 24}},  // "5"
    {0x36, {7, 1, 12}, {10, 1, 16}, {15, 1, 24}},  // "6"
    {0x37, {7, 1, 12}, {9, 1, 16}, {13, 1, 24}},  // "7"
    {0x38, {8, 1, 12}, {10, 1, 16}, {15, 1, 24}},  // "8"
    {0x39, {7, 1, 12}, {10, 1, 16}, {15, 1, 24}},  // "9"
    {0x2E, {3, 10, 12}, {4, 13, 16}, {7, 18, 24}},  // "."
    {0x2C, {4, 10, 13}, {5, 13, 17}, {7, 19, 26}},  // ","
    {0x3A, {3, 4, 12}, {4, 5, 16}, {7, 6, 24}},  // ":"
    {0x3B, {4, 4, 13}, {5, 5, 17}, {7, 6, 26}},  // ";"
    {0x21, {3, 1, 12}, {4, 1, 16}, {7, 1, 24}},  // "!"
    {0x3F, {6, 1, 12}, {7, 1, 16}, {11, 1, 24}},  // "?"
    {0x28, {5, 1, 13}, {6, 1, 17}, {10, 1, 26}},  // "("
    {0x29, {5, 1, 13}, {6, 1, 17}, {10, 1, 26}},  // ")"
    {0x3C, {9, 4, 12}, {12, 5, 16}, {18, 6, 23}},  // "<"
    {0x3E, {9, 4, 12}, {12, 5, 16}, {18, 6, 23}},  // ">"
    {0x2B, {9, 4, 12}, {12, 5, 16}, {19, 6, 24}},  // "+"
    {0x2D, {4, 7, 8}, {5, 9, 11}, {8, 14, 17}},  // "-"
    {0x3D, {9, 6, 9}, {12, 7, 13}, {19, 10, 19}},  // "="
    {0x2A, {7, 1, 6}, {8, 1, 8}, {13, 1, 12}},  // (asterisk)
    {0x2F, {5, 1, 12}, {6, 1, 16}, {9, 1, 25}},  // "/"
    {0x26, {12, 1, 12}, {16, 1, 16}, {25, 1, 24}},  // "&"
    {0x22, {1, 2, 5}, {2, 2, 7}, {3, 3, 11}},  // (double quote)
    {0x20, {6, 3, 7}, {6, 3, 7}, {6, 3, 7}},  // (space)
}};

struct FontUnderTest {
    int rows;
    const GlyphTable* table;
    // A pointer to member that picks this font's cells out of a CharacterCells row, so one test
    // body serves all three sizes.
    CellSize CharacterCells::*cell;
};

// Both the parameterised tests and TableOf read this list. A further font also needs its own
// CellSize member in CharacterCells, filled in for each row of Cells.
const FontUnderTest Fonts[] = {
    {12, &Font12, &CharacterCells::font12},
    {16, &Font16, &CharacterCells::font16},
    {24, &Font24, &CharacterCells::font24},
};

const GlyphTable& TableOf(int rows) {
    for (const FontUnderTest& font : Fonts) {
        if (font.rows == rows) return *font.table;
    }
    // Reached when a case names a size that Fonts lacks, such as 8; GoogleTest reports the
    // exception as a failure.
    throw std::logic_error("no such font");
}

// Names a character in failure messages: 41h gives "byte 41h 'A'". A byte outside 20h to 7Eh is
// shown as '?', which keeps control codes out of the log.
std::string Describe(std::uint8_t character) {
    char text[32];
    std::snprintf(text, sizeof text, "byte %02Xh '%c'", character, character >= 0x20 && character < 0x7F ? character : '?');
    return text;
}

class LargerFont : public ::testing::TestWithParam<FontUnderTest> {
protected:
    const GlyphTable& Table() const { return *GetParam().table; }
};

TEST_P(LargerFont, EveryCharacterHasItsEntryAndCell) {
    for (const CharacterCells& row : Cells) {
        SCOPED_TRACE(Describe(row.character));
        // Member access binds tighter than .*, so GetParam().cell is read first and then applied
        // to the row.
        const CellSize& cell = row.*GetParam().cell;
        // Lookup answers for a missing character too, with the default code, so without this check
        // a missing entry would show up as a puzzling mismatch with a 6-column cell.
        ASSERT_TRUE(Table().HasEntry(row.character));
        const GlyphCode glyph = Table().Lookup(row.character);
        EXPECT_EQ(glyph.Columns(), cell.columns);
        EXPECT_EQ(glyph.TopRow(), cell.top);
        EXPECT_EQ(glyph.BottomRow(), cell.bottom);
    }
}

// Rules that hold whatever a glyph looks like. The space is left out because its code breaks the
// last one: a single run of 1 in a cell of 6 by 5, 30 pixels.
TEST_P(LargerFont, EveryGlyphFollowsTheEncodingRules) {
    for (const CharacterCells& row : Cells) {
        if (row.character == ' ') continue;  // the default code, one blank pixel
        SCOPED_TRACE(Describe(row.character));
        const GlyphCode glyph = Table().Lookup(row.character);
        EXPECT_LE(glyph.Length(), 255U);
        EXPECT_GE(glyph.Length(), 5U);
        EXPECT_TRUE(glyph.Byte(3) == '0' || glyph.Byte(3) == '1') << "start state " << glyph.Text()[3];
        int covered = 0;
        for (std::size_t i = 0; i < glyph.RunCount(); ++i) {
            // A run is stored as the character 60h + length, so 1 is 'a' and 159 is FFh, the
            // highest value a byte can hold.
            EXPECT_GE(glyph.Run(i), 1) << "run " << i;
            EXPECT_LE(glyph.Run(i), 159) << "run " << i;
            covered += glyph.Run(i);
        }
        // The 12-row "l" has runs of 25, 10 and 1, together 36, for 3 columns of 12 rows.
        EXPECT_EQ(covered, glyph.Columns() * glyph.Rows()) << "the runs must cover the cell exactly";
    }
}

TEST_P(LargerFont, TheSpaceAtAndEveryByteWithoutAnEntryTakeTheDefault) {
    std::set<std::uint8_t> covered;
    for (const CharacterCells& row : Cells) covered.insert(row.character);
    // The space has an entry of its own whose code equals the default, whereas '@' has none, so
    // HasEntry is what tells them apart. Decoded, FDH0a is 6 columns, rows 3 to 7 and one run of
    // 1, which agrees with the space's row in Cells.
    EXPECT_EQ(Table().Lookup(' ').Text(), "FDH0a");
    EXPECT_FALSE(Table().HasEntry('@'));
    EXPECT_EQ(Table().Lookup('@').Text(), "FDH0a");
    // An int counter, because a std::uint8_t would wrap from 255 to 0 and the loop would not end.
    // The 80 listed characters leave 176 bytes to check.
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (covered.count(character) != 0) continue;
        SCOPED_TRACE(Describe(character));
        EXPECT_FALSE(Table().HasEntry(character));
        EXPECT_EQ(Table().Lookup(character).Text(), "FDH0a");
    }
}

TEST_P(LargerFont, OnlyTheTwelveRowLAndIShareACode) {
    // Characters grouped by their code. The keys are views, so the text they refer to must outlive
    // the GlyphCode that Lookup returned.
    std::map<std::string_view, std::vector<std::uint8_t>> sharers;
    for (const CharacterCells& row : Cells) {
        if (row.character != ' ') sharers[Table().Lookup(row.character).Text()].push_back(row.character);
    }
    std::set<std::vector<std::uint8_t>> shared;
    for (auto& [code, characters] : sharers) {
        if (characters.size() > 1) {
            // Cells lists "l" before "I", but the expected group is written in byte order, 49h
            // before 6Ch.
            std::sort(characters.begin(), characters.end());
            shared.insert(characters);
        }
    }
    // In the 12-row font both letters are CBM1 with runs 25, 10 and 1. The 16-row font also gives
    // them equal cells, 4 columns and rows 1 to 16, so there the start state or the runs must
    // differ.
    const std::set<std::vector<std::uint8_t>> expected =
        GetParam().rows == 12 ? std::set<std::vector<std::uint8_t>>{{'I', 'l'}} : std::set<std::vector<std::uint8_t>>{};
    EXPECT_EQ(shared, expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, LargerFont, ::testing::ValuesIn(Fonts),
                         [](const auto& font) { return "Font" + std::to_string(font.param.rows); });

// The glyphs whose codes are given in full: header and run lengths.
struct FullGlyph {
    int font;
    std::uint8_t character;
    // Columns, top row + 1 and bottom row + 1, each stored as 40h plus the number, then the start
    // state. FEM0 begins 46h, 45h, 4Dh: 6 columns, rows 4 to 12, starting in state 0.
    const char* header;
    // Plain lengths that add up to the cell: the 16-row "." has 1+2+1+8+1+2+1 = 16 for 4 by 4.
    std::vector<int> runs;
};

const FullGlyph FullGlyphs[] = {
    {12, 0x61, "FEM0", {1, 2, 1, 4, 1, 2, 1, 8, 1, 1, 3, 4, 1, 1, 3, 11, 1, 8}},  // "a"
    {12, 0x67, "GDM0", {2, 3, 2, 3, 1, 9, 1, 2, 2, 2, 1, 2, 1, 2, 2, 1, 2, 1, 2, 5, 1, 2, 1, 1, 1, 3, 2, 4, 6, 2, 1}},  // "g"
    {12, 0x2E, "CKM1", {9}},  // "."
    {12, 0x4E, "IBM1", {28, 6, 2, 1, 4, 9, 5, 9, 6, 2, 1, 5, 30}},  // "N"
    {12, 0x6C, "CBM1", {25, 10, 1}},  // "l"
    {12, 0x49, "CBM1", {25, 10, 1}},  // "I"
    {16, 0x61, "HFQ0", {1, 2, 3, 4, 3, 3, 1, 6, 1, 2, 2, 10, 2, 2, 4, 4, 2, 1, 5, 14, 1, 11, 2, 10}},  // "a"
    {16, 0x67, "IDQ0", {11, 2, 5, 3, 3, 4, 3, 11, 2, 9, 1, 2, 2, 2, 4, 2, 2, 1, 3, 7, 2, 2, 2, 8, 2, 2, 1, 2, 2, 4, 3, 3, 1, 1, 9, 2, 1}},  // "g"
    {16, 0x2E, "DNQ0", {1, 2, 1, 8, 1, 2, 1}},  // "."
    {16, 0x6C, "DBQ0", {1, 49, 12, 2}},  // "l"
    {16, 0x4E, "LBQ0", {1, 52, 8, 3, 1, 5, 12, 6, 12, 7, 11, 8, 2, 2, 6, 40, 1, 14, 1}},  // "N"
    {24, 0x61, "MGY0", {3, 1, 7, 5, 4, 5, 3, 8, 3, 5, 2, 10, 1, 4, 3, 15, 4, 4, 4, 7, 4, 3, 6, 6, 3, 3, 7, 6, 3, 3, 7, 7, 2, 3, 7, 3, 1, 18, 1, 18, 2, 17, 4, 15}},  // "a"
    {24, 0x2E, "GSY0", {2, 3, 3, 5, 1, 21, 1, 5, 3, 3, 2}},  // "."
    {24, 0x69, "EAY0", {7, 18, 1, 2, 3, 23, 2, 23, 2, 19, 1, 2, 17, 5}},  // "i"
    {24, 0x6C, "EBY0", {2, 21, 1, 77, 14, 5}},  // "l"
    {24, 0x46, "PBY0", {5, 122, 3, 5, 5, 10, 4, 4, 10, 5, 4, 4, 11, 5, 4, 4, 11, 5, 3, 5, 11, 5, 3, 5, 11, 5, 3, 5, 11, 6, 2, 2, 14, 6, 18, 5, 19, 2, 22}},  // "F"
};

TEST(LargerFontGlyphs, GivenInFullMatchCharacterForCharacter) {
    for (const FullGlyph& full : FullGlyphs) {
        SCOPED_TRACE(std::to_string(full.font) + "-row " + Describe(full.character));
        std::string expected = full.header;
        // From run 32 on the character lies past 7Fh: 122 gives DAh. Where char is signed the
        // value is negative, but the byte compared is the same.
        for (const int run : full.runs) expected += static_cast<char>(0x60 + run);
        EXPECT_EQ(TableOf(full.font).Lookup(full.character).Text(), expected);
    }
}

// Where the pen ends, from x 0: the sample screen's lines and the 16-row
// character set.
struct PenCase {
    int font;
    std::string text;
    // Added after every glyph, the last one included.
    std::int16_t spacing;
    std::int16_t penAfter;
};

// Each result is the sum of the glyphs' columns in Cells plus one spacing per character. TALMIREX
// in 24 rows is 18+18+14+22+6+17+15+17 = 127, and 8 times 4 more makes 159. Changing a glyph's
// width therefore changes these numbers as well.
TEST(LargerFontWidths, LinesEndWhereTheirGlyphsSay) {
    const PenCase cases[] = {
        {16, "abcdefghijklmnopqrstuvwxyz", 3, 293},
        {16, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 3, 368},
        {16, "0123456789!?.,:;+-=()<>*/&\"", 3, 299},
        {24, "TALMIREX", 4, 159},
        {12, "Font by Ostrevan - Quillant", 2, 219},
    };
    for (const PenCase& line : cases) {
        SCOPED_TRACE(std::to_string(line.font) + "-row \"" + line.text + "\"");
        EXPECT_EQ(PenAfter(TableOf(line.font), TextString(line.text), 0, line.spacing), line.penAfter);
    }
}

}  // namespace
}  // namespace talmirex
