// The whole sample screen of a real run of the built program, read back from
// its screenshot: against the expected image, and against what each line's
// font, position and gradient must give.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SampleLines.h"
#include "support/GoldenImage.h"
#include "support/SampleRun.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/platform/PngFile.h"

namespace talmirex {
namespace {

// One row of the table the tests check against. The numbers are literals, so the program's own
// data, the font metrics and the drawn pixels are each held to the same fixed values.
struct ExpectedLine {
    const char* name;
    std::string text;
    const GlyphTable* font;
    int y;
    int code;
    int spacing;
    int firstScreenRow, lastScreenRow;  // of the glyph cells
    int penAfter;
    // The offset counts from the top row of the single glyph, not from the line's first row, so
    // tall and short letters of one line begin with the same colour.
    std::function<int(int)> colourAt;  // by row offset
    std::set<int> colours;             // top row to lowest row, all glyphs
};

// The order of the entries matters: the first six are compared by index with sample::SampleLines,
// entry 3 is fetched by number, and the rows must run down the screen for the overlap check. The
// prompt comes last and has no counterpart in SampleLines. The gradients rely on integer division:
// the capitals reach offset 16, where 15 - 16 / 2 gives their last colour, 7.
const std::vector<ExpectedLine>& Lines() {
    static const std::vector<ExpectedLine> lines{
        {"headline", "TALMIREX", &Font24, 0, 8013, 4, 0, 23, 159, [](int d) { return 13 - d / 2; },
         {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {"credit", "Font by Ostrevan - Quillant", &Font12, 32, 7005, 2, 32, 43, 219, [](int d) { return 5 + d / 2; },
         {5, 6, 7, 8, 9, 10}},
        {"date", "updated nov. 1996", &Font8, 48, 5005, 1, 48, 55, 95, [](int d) { return 5 + (3 * d) / 2; },
         {5, 6, 8, 9, 11, 12, 14, 15}},
        {"lower-case", "abcdefghijklmnopqrstuvwxyz", &Font16, 120, 8015, 3, 120, 135, 293,
         [](int d) { return 15 - d / 2; }, {15, 14, 13, 12, 11, 10, 9, 8}},
        {"capitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", &Font16, 160, 8015, 3, 160, 176, 368,
         [](int d) { return 15 - d / 2; }, {15, 14, 13, 12, 11, 10, 9, 8, 7}},
        {"digits-and-marks", "0123456789!?.,:;+-=()<>*/&\"", &Font16, 200, 8015, 3, 200, 216, 299,
         [](int d) { return 15 - d / 2; }, {15, 14, 13, 12, 11, 10, 9, 8, 7}},
        {"prompt", "Press a key...", &Font8, 280, 12, 2, 280, 287, 88, [](int) { return 12; }, {12}},
    };
    return lines;
}

// The screen of one run, shared by the tests of a process: each test runs in
// a process of its own under ctest, and a failed run fails the test that
// asked for it.
class SampleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        static std::optional<platform::IndexedImage> shared;
        static std::string error;
        // The program is run only while there is neither an image nor an error text, so a failure
        // that left a message is not repeated for the next test in the process.
        if (!shared && error.empty()) shared = testing::ScreenOfAHeadlessRun(error);
        // A fatal failure in SetUp makes gtest skip the test body, which is why the bodies use
        // `screen` without checking it.
        ASSERT_TRUE(shared) << error;
        screen = &*shared;
    }

    const platform::IndexedImage* screen = nullptr;
};

TEST_F(SampleScreen, MatchesTheExpectedImage) {
    const std::filesystem::path expected = std::filesystem::path(TALMIREX_SOURCE_DIR) / "tests/golden/sample-screen.png";
    EXPECT_TRUE(testing::MatchesGoldenImage(*screen, expected.string()));
}

TEST_F(SampleScreen, TheProgramDrawsTheLinesOfTheTable) {
    const auto& lines = Lines();
    // Fatal, since the loop below indexes the expected table by the program's own line count.
    ASSERT_EQ(sample::SampleLines.size(), 6u);
    for (std::size_t i = 0; i < sample::SampleLines.size(); ++i) {
        const sample::SampleLine& drawn = sample::SampleLines[i];
        const ExpectedLine& expected = lines[i];
        // Plain char may be signed, so a byte above 127 would compare as a negative number; both
        // sides are compared as unsigned bytes.
        const auto sameByte = [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); };
        EXPECT_TRUE(std::equal(drawn.text.begin(), drawn.text.end(), expected.text.begin(), expected.text.end(), sameByte))
            << expected.name;
        EXPECT_EQ(drawn.x, 0) << expected.name;
        EXPECT_EQ(drawn.y, expected.y) << expected.name;
        EXPECT_EQ(drawn.colourCode, expected.code) << expected.name;
        EXPECT_EQ(drawn.spacing, expected.spacing) << expected.name;
    }
    // The last text ends in the double quote: 27 bytes, nothing after it.
    EXPECT_EQ(sample::SampleLines[5].text.Length(), 27u);
    EXPECT_EQ(sample::SampleLines[5].text[26], 0x22);
}

TEST_F(SampleScreen, EachLineLiesOnItsRowsAndEndsWhereItsGlyphsSay) {
    // Starting at -1 lets the headline, whose first row is 0, pass the strict comparison with the
    // line above.
    int previousLastRow = -1;
    for (const ExpectedLine& line : Lines()) {
        // Both start values lie outside the expected glyph rows, so the first character replaces
        // them.
        int top = 1000, bottom = -1;
        for (const char byte : line.text) {
            const auto character = static_cast<std::uint8_t>(byte);
            top = std::min(top, line.font->Lookup(character).TopRow());
            bottom = std::max(bottom, line.font->Lookup(character).BottomRow());
        }
        // Glyph rows count from 1, hence the - 1: the headline at y 0 covers glyph rows 1 to 24,
        // which land on screen rows 0 to 23.
        EXPECT_EQ(line.y - 1 + top, line.firstScreenRow) << line.name;
        EXPECT_EQ(line.y - 1 + bottom, line.lastScreenRow) << line.name;
        EXPECT_EQ(PenAfter(*line.font, line.text, 0, static_cast<std::int16_t>(line.spacing)), line.penAfter) << line.name;
        EXPECT_GT(line.firstScreenRow, previousLastRow) << line.name << " overlaps the line above";
        previousLastRow = line.lastScreenRow;
    }
}

TEST_F(SampleScreen, NoInkOutsideTheLinesOrOutsideColours2To15) {
    // Maps each screen row to the line that owns it; rows between lines stay null, and any ink
    // there fails the test.
    std::vector<const ExpectedLine*> lineOfRow(480, nullptr);
    for (const ExpectedLine& line : Lines()) {
        for (int row = line.firstScreenRow; row <= line.lastScreenRow; ++row) lineOfRow[static_cast<std::size_t>(row)] = &line;
    }
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int colour = screen->At(x, y);
            if (colour == 0) continue;
            const ExpectedLine* line = lineOfRow[static_cast<std::size_t>(y)];
            // Must be fatal and come first, because the next check reads through `line`.
            ASSERT_NE(line, nullptr) << "ink at " << x << "," << y << " outside every line";
            ASSERT_LT(x, line->penAfter) << line->name << " ink at " << x << "," << y;
            ASSERT_GE(colour, 2) << x << "," << y;
            ASSERT_LE(colour, 15) << x << "," << y;
        }
    }
}

// Every glyph's ink follows its line's gradient from the glyph's own top
// row, and together the line shows exactly the colours of its table row.
TEST_F(SampleScreen, EveryGlyphsInkFollowsItsLinesGradient) {
    // Walks the text with the same pen steps as the drawing should take, so a wrong width or
    // spacing shows up as a colour that does not fit its row.
    for (const ExpectedLine& line : Lines()) {
        std::set<int> seen;
        int pen = 0;
        for (const char byte : line.text) {
            const auto character = static_cast<std::uint8_t>(byte);
            const GlyphCode glyph = line.font->Lookup(character);
            for (int row = glyph.TopRow(); row <= glyph.BottomRow(); ++row) {
                const int y = line.y - 1 + row;
                for (int column = 0; column < glyph.Columns(); ++column) {
                    const int colour = screen->At(pen + column, y);
                    // Colour 0 is background and says nothing about the gradient. The exact shape
                    // of the glyphs is covered by the comparison with the expected image.
                    if (colour == 0) continue;
                    seen.insert(colour);
                    ASSERT_EQ(colour, line.colourAt(row - glyph.TopRow()))
                        << line.name << " '" << character << "' at " << pen + column << "," << y;
                }
            }
            pen += glyph.Columns() + line.spacing;
        }
        // Equality works both ways: a colour that never appears fails as much as an extra one. For
        // the capitals, colour 7 appears only if some glyph is 17 rows tall and has ink in its
        // last row.
        EXPECT_EQ(seen, line.colours) << line.name;
    }
}

TEST_F(SampleScreen, ShortLettersStartTheirGradientAtTheirOwnTopRow) {
    // Line 4: "a" starts on row 5, "b" on row 1; both top rows show 15.
    const ExpectedLine& lowerCase = Lines()[3];
    const GlyphCode a = Font16.Lookup('a');
    const int bX = a.Columns() + lowerCase.spacing;
    std::set<int> aTopRow, bTopRow;
    // Row 5 of the cell is screen row 120 - 1 + 5 = 124. Were the gradient counted from cell row
    // 1, the offset would be 4 and the colour 15 - 4 / 2 = 13 instead of 15.
    for (int column = 0; column < a.Columns(); ++column) aTopRow.insert(screen->At(column, 120 - 1 + 5));
    for (int column = 0; column < Font16.Lookup('b').Columns(); ++column) bTopRow.insert(screen->At(bX + column, 120));
    // Removes the background between the inked pixels. A row without any ink leaves an empty set,
    // which also fails the comparison below.
    aTopRow.erase(0);
    bTopRow.erase(0);
    EXPECT_EQ(aTopRow, std::set<int>{15});
    EXPECT_EQ(bTopRow, std::set<int>{15});
}

TEST_F(SampleScreen, TheDateLineNeverShowsColours7_10Or13) {
    // The gradient 5 + (3 * d) / 2 climbs by one and two in turn: offsets 0 to 7 give 5, 6, 8, 9,
    // 11, 12, 14 and 15, stepping over 7, 10 and 13.
    for (int y = 48; y <= 55; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int colour = screen->At(x, y);
            EXPECT_TRUE(colour != 7 && colour != 10 && colour != 13) << x << "," << y;
        }
    }
}

TEST_F(SampleScreen, ColoursShowTheGreyRamp) {
    ASSERT_EQ(screen->palette.size(), 16u);
    for (std::uint8_t colour = 0; colour < 16; ++colour) {
        const int six = 4 * colour;
        // Widens a 6-bit level to 8 bits by repeating its top two bits at the bottom. Colour 5
        // gives 20, then 80 + 1 = 81; colour 15 gives 60, then 240 + 3 = 243, so the brightest
        // grey stays below 255.
        const auto eight = static_cast<std::uint8_t>((six << 2) | (six >> 4));
        EXPECT_EQ(screen->palette[colour], (platform::Rgb8{eight, eight, eight})) << int{colour};
    }
}

}  // namespace
}  // namespace talmirex
