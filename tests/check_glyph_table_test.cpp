// Glyph codes made while the program runs reach the drawing core only as a
// checked table; a malformed one gives its first problem instead.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "support/RecordingTarget.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"

namespace talmirex {
namespace {

using testing::RecordingTarget;

// Feeds small glyph codes to CheckGlyphTable and examines either the first problem it reports or
// the table it returns. A code holds width, top row and bottom row as bytes counted from 'A', then
// a start state, then runs where 'a' covers one cell and '`' none. The runs together may not cover
// more cells than columns times rows. Refusals are compared by fault, byte position and entry, or
// by their Describe text; accepted tables are queried for baseline and lookups, or drawn into a
// RecordingTarget.
struct MalformedCase {
    const char* name;
    std::string code;
    GlyphFault fault;
    std::size_t position;
};

TEST(CheckGlyphTable, RefusesEachMalformedCodeAtItsFirstFault) {
    // Positions count from 1, and a code that is too short is faulted at its first missing byte,
    // so "AAA" gives 4. "BBC1aaaaa" has 2 columns and rows 1 to 2, so 4 cells; its fifth one-cell
    // run, byte 9, is the first to go past them.
    const std::vector<MalformedCase> cases{
        {"empty", "", GlyphFault::TooShort, 1},
        {"three bytes, no run", "AAA", GlyphFault::TooShort, 4},
        {"header only", "AAA1", GlyphFault::TooShort, 5},
        {"256 bytes", "AAA0" + std::string(252, '`'), GlyphFault::TooLong, 256},
        {"width below A", "@AA1a", GlyphFault::WidthBelowA, 1},
        {"top row below A", "A@A1a", GlyphFault::TopRowBelowA, 2},
        {"bottom row below A", "AA@1a", GlyphFault::BottomRowBelowA, 3},
        {"bottom row above the top row", "ACB1a", GlyphFault::BottomAboveTop, 3},
        {"a run longer than the cell", "AAA1zzz", GlyphFault::RunsPastCell, 5},
        {"runs past the last cell", "BBC1aaaaa", GlyphFault::RunsPastCell, 9},
        {"an empty run does not hide a long one", "AAA1`b", GlyphFault::RunsPastCell, 6},
    };
    for (const MalformedCase& c : cases) {
        // The sound 'a' entry comes first, its runs adding up to exactly 4 x 6 = 24 cells, so the
        // problem must name index 1 and not merely the start of the table.
        const std::array<GlyphEntry, 2> entries{{{'a', "DDI1abdaabbaabaae"}, {'Z', c.code}}};
        const GlyphTableCheck checked = CheckGlyphTable(entries);
        EXPECT_FALSE(checked.table) << c.name;
        EXPECT_EQ(checked.problem.fault, c.fault) << c.name;
        EXPECT_EQ(checked.problem.position, c.position) << c.name;
        EXPECT_EQ(checked.problem.character, 'Z') << c.name;
        EXPECT_EQ(checked.problem.entry, 1u) << c.name;
    }
}

TEST(CheckGlyphTable, AcceptsEveryFormTheCoreCanDraw) {
    // The \xFF literal is split because the hex escape would otherwise swallow "1a" as further
    // digits. 0xFF - 'A' is 190, the highest row a byte can name. The '`' code is 255 bytes long,
    // the longest accepted, and "FDH0a" shows that runs may stop short of the cell's end.
    const std::vector<std::string> codes{"AAA1a", "AAA1`", "AAA1@`a", "\xFF\xFF\xFF" "1a",
                                         "AAA0" + std::string(251, '`'), "CBR1\x91", "FDH0a"};
    for (const std::string& code : codes) {
        const std::array<GlyphEntry, 1> entries{{{'x', code}}};
        const GlyphTableCheck checked = CheckGlyphTable(entries);
        EXPECT_TRUE(checked.table) << code << ": " << Describe(checked.problem);
    }
}

TEST(CheckGlyphTable, SaysWhichGlyphWhichByteAndWhy) {
    const std::array<GlyphEntry, 1> bottomAboveTop{{{'A', "ACB1a"}}};
    EXPECT_EQ(Describe(CheckGlyphTable(bottomAboveTop).problem),
              "glyph 41h (\"A\"), byte 3: the bottom row is above the top row");
    // Both codes are well formed, so only the repeated character is at fault, and it is charged to
    // the later entry. The message then names no byte.
    const std::array<GlyphEntry, 2> twice{{{0x07, "AAA1a"}, {0x07, "BBB1a"}}};
    const GlyphTableCheck checked = CheckGlyphTable(twice);
    EXPECT_EQ(checked.problem.entry, 1u);
    EXPECT_EQ(Describe(checked.problem), "glyph 07h: the character already has a glyph code");
    const GlyphTableCheck badDefault = CheckGlyphTable({}, {.defaultCode = "AAA", .baselineRow = {}, .inkFormStorage = {}});
    EXPECT_EQ(Describe(badDefault.problem),
              "the default glyph, byte 4: a glyph code needs at least 5 bytes: width, top row, bottom row, start "
              "state and a run");
}

TEST(CheckGlyphTable, ACheckedTableDrawsAsTheBuiltInOne) {
    // The 16-row font's entries, made again at run time from copies of its codes.
    std::vector<std::string> storage;
    std::vector<std::uint8_t> characters;
    // The counter is an int because a std::uint8_t would wrap to 0 and never reach 256.
    for (int byte = 0; byte < 256; ++byte) {
        // Lookup answers with the default glyph for a character without an entry, so copying those
        // too would turn absent characters into real entries.
        if (!Font16.HasEntry(static_cast<std::uint8_t>(byte))) continue;
        storage.emplace_back(Font16.Lookup(static_cast<std::uint8_t>(byte)).Text());
        characters.push_back(static_cast<std::uint8_t>(byte));
    }
    std::vector<GlyphEntry> entries;
    // Entries are made only once storage has stopped growing, since growth could move the strings
    // they are built from.
    for (std::size_t i = 0; i < storage.size(); ++i) entries.push_back({characters[i], storage[i]});
    const GlyphTableCheck checked = CheckGlyphTable(entries);
    ASSERT_TRUE(checked.table) << Describe(checked.problem);
    EXPECT_EQ(checked.table->BaselineRow(), Font16.BaselineRow());

    RecordingTarget expected;
    RecordingTarget actual;
    // Code 8015 colours by row offset and spacing -1 overlaps neighbours, so a wrong top row or
    // width would change the recorded calls.
    DrawTextWith(Font16, "Quick brown fox, 1996! #~", 3, 40, 8015, -1, expected);
    DrawTextWith(*checked.table, "Quick brown fox, 1996! #~", 3, 40, 8015, -1, actual);
    EXPECT_EQ(actual.calls, expected.calls);
}

// A baseline is a row a code can name, 0 to 190; any other is refused
// before the codes are looked at, so that no sum of rows overflows later.
TEST(CheckGlyphTable, TakesABaselineOnlyOnARowACodeCanName) {
    const std::array<GlyphEntry, 1> entries{{{'x', "AAC1c"}}};
    struct BaselineCase {
        int row;
        bool taken;
    };
    for (const BaselineCase& c : {BaselineCase{0, true}, BaselineCase{190, true}, BaselineCase{-1, false},
                                  BaselineCase{191, false}, BaselineCase{std::numeric_limits<int>::min(), false},
                                  BaselineCase{std::numeric_limits<int>::max(), false}}) {
        GlyphTableOptions options;
        options.baselineRow = c.row;
        const GlyphTableCheck good = CheckGlyphTable(entries, options);
        // The same baseline is tried again with a bad default code, so the fault reported shows
        // which check runs first.
        options.defaultCode = "AAA";
        const GlyphTableCheck checked = CheckGlyphTable(entries, options);
        if (c.taken) {
            ASSERT_TRUE(good.table) << c.row << ": " << Describe(good.problem);
            EXPECT_EQ(good.table->BaselineRow(), c.row);
            // A bad default code is found once the baseline passes.
            EXPECT_EQ(checked.problem.fault, GlyphFault::TooShort) << c.row;
            continue;
        }
        EXPECT_FALSE(good.table) << c.row;
        EXPECT_FALSE(checked.table) << c.row;
        EXPECT_EQ(checked.problem.fault, GlyphFault::BaselineOutOfRange) << c.row;
        EXPECT_EQ(Describe(checked.problem), "the baseline row is outside rows 0 to 190, the rows a glyph code can name");
    }
}

TEST(CheckGlyphTable, TakesTheDefaultGlyphAndBaselineItIsGiven) {
    const std::array<GlyphEntry, 1> entries{{{'x', "AAC1c"}}};
    const GlyphTableCheck checked = CheckGlyphTable(entries, {.defaultCode = "BAA1b", .baselineRow = 2, .inkFormStorage = {}});
    ASSERT_TRUE(checked.table);
    EXPECT_EQ(checked.table->BaselineRow(), 2);
    // A fallback glyph does not count as an entry: HasEntry stays false for 'y' although Lookup
    // returns the default code.
    EXPECT_FALSE(checked.table->HasEntry('y'));
    EXPECT_EQ(checked.table->Lookup('y').Text(), "BAA1b");
    EXPECT_EQ(CheckGlyphTable(entries).table->BaselineRow(), 2);  // the bottom row of its one entry
}

}  // namespace
}  // namespace talmirex
