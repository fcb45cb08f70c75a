// The drawing core: which calls a text makes, in which order, and where the
// pen goes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/RecordingTarget.h"
#include "support/ReferenceDraw.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Fonts.h"

namespace talmirex {
namespace {

using testing::PixelCall;
using testing::RecordingTarget;
using testing::ReferenceDraw;

// Drives the drawing core with many texts, places, colour codes and spacings and checks the pixel
// calls it makes, either against those of ReferenceDraw for the same input or against positions
// worked out by hand from glyph widths. Draw gives each text a fresh RecordingTarget and returns
// what it recorded; tests that need a prepared screen or background make their own target and call
// DrawTextWith. Comparing whole call lists checks order and repeats too, not just the final
// picture. The pen moves by glyph width plus spacing after each character, in 16-bit positions.
std::vector<PixelCall> Draw(const GlyphTable& font, const TextString& text, int x, int y, int code, int spacing) {
    RecordingTarget target;
    DrawTextWith(font, text, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                 static_cast<ColourCode>(code), static_cast<std::int16_t>(spacing), target);
    return target.calls;
}

// Byte 0 is appended like the others and does not end the string, so the result is 256 bytes long.
std::string EveryByte() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
    return bytes;
}

TEST(TextDrawing, MakesExactlyTheCallsOfTheCellByCellWalk) {
    // The fixed seed brings a failing text back on the next run.
    std::mt19937 random(1996);
    std::uniform_int_distribution<int> anyByte(0, 255);
    // Reaches past the 16-bit range on both sides: 40000 narrowed to 16 bits is -25536.
    std::uniform_int_distribution<int> anyPosition(-40000, 40000);
    std::uniform_int_distribution<int> anySpacing(-8, 8);
    // A text keeps at most 255 bytes, so all 256 in one piece would lose byte FFh; hence the two
    // halves of 128 below.
    const std::string everyByte = EveryByte();
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24}) {
        // Every glyph of the font once, then random texts at random places.
        std::vector<std::string> texts{everyByte.substr(0, 128), everyByte.substr(128)};
        for (int i = 0; i < 20; ++i) {
            std::string text;
            for (int n = 0; n < 30; ++n) text += static_cast<char>(anyByte(random));
            texts.push_back(text);
        }
        for (const std::string& text : texts) {
            const int x = Wrap16(anyPosition(random));
            const int y = Wrap16(anyPosition(random));
            const int spacing = anySpacing(random);
            RecordingTarget expected;
            ReferenceDraw(*font, text, x, y, 15, spacing, expected);
            EXPECT_EQ(Draw(*font, text, x, y, 15, spacing), expected.calls);
        }
    }
}

TEST(TextDrawing, EveryKindOfColourCodeMakesTheCallsOfTheCellByCellWalk) {
    // Codes of every kind, on screens of several colours, and fixture glyphs
    // with empty and negative runs, a blank first run, runs short of the cell
    // and a cell of more than 64 rows.
    static constexpr std::array<GlyphEntry, 7> fixtures{{{'a', "BBC1a`a@b"},
                                                         {'b', "ABF0`cb"},
                                                         {'c', "CBR1\x91"},
                                                         {'d', "BDE0aaa"},
                                                         {'e', "IBI1zzt"},
                                                         {'f', "AAA1a"},
                                                         {'g', "BA\x82" "1\x91" "a\xb2"}}};
    // The last fixture is split into several literals because a hex escape swallows every hex
    // digit after it: "\x821" would be one escape, not 82h and "1".
    constexpr GlyphTable fixtureFont = GlyphTable::FromEntries(fixtures);
    // Up to 8255 the codes have a rule: 0 to 259, or 1000 * m + s with m from 1 to 8 and s up to
    // 255. The last six lie just outside those ranges or at the ends of 16 bits.
    const std::vector<int> codes{15, 0, 255, 256, 257, 258, 259, 1003, 1255, 2015, 3001, 4005, 5005,
                                 6015, 7005, 8013, 8255, -1, 260, 999, 8256, 32767, -32768};
    std::mt19937 random(2023);
    std::uniform_int_distribution<int> anyColour(0, 15);
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24, &fixtureFont}) {
        for (const int code : codes) {
            // The fixture font has entries for "a" to "g" only; running there and back gives its
            // glyphs different neighbours, and spacing -2 makes cells overlap.
            const std::string text = font == &fixtureFont ? "abcdefgfedcba" : "Quick brown fox, 1996!";
            RecordingTarget expected;
            RecordingTarget actual;
            // Both targets must start from the same colour: a code that reads the screen would
            // otherwise make different calls on each, with no fault in the drawing.
            expected.background = actual.background = static_cast<std::uint16_t>(anyColour(random));
            ReferenceDraw(*font, text, 3, 40, code, -2, expected);
            DrawTextWith(*font, text, 3, 40, static_cast<ColourCode>(code), -2, actual);
            EXPECT_EQ(actual.calls, expected.calls) << "code " << code;
        }
    }
}

TEST(TextDrawing, ThePromptLineLandsWhereItShould) {
    RecordingTarget target;
    DrawTextWith(Font8, "Press a key...", 0, 280, 12, 2, target);
    // The limits start the wrong way round, so a drawing without calls leaves minX at 1000 and
    // fails below.
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (const PixelCall& call : target.calls) {
        ASSERT_EQ(call.kind, PixelCall::Kind::Put);
        EXPECT_EQ(call.colour, 12);
        minX = std::min<int>(minX, call.x);
        maxX = std::max<int>(maxX, call.x);
        minY = std::min<int>(minY, call.y);
        maxY = std::max<int>(maxY, call.y);
    }
    EXPECT_EQ(minX, 0);
    EXPECT_EQ(maxX, 85);
    EXPECT_EQ(minY, 280);
    EXPECT_EQ(maxY, 287);
    // The pen also passes the spacing after the last character: last ink column 85, one column on,
    // plus 2, is 88.
    EXPECT_EQ(PenAfter(Font8, "Press a key...", 0, 2), 88);
}

TEST(TextDrawing, TheFirstGlyphSitsAtXAndItsRowOneOnY) {
    // "P" starts with a full ink column: rows 1 to 8 on screen rows 280 to 287.
    const auto calls = Draw(Font8, "PP", 0, 280, 12, 2);
    // The loop below indexes the first eight calls, so a shorter list has to stop the test here.
    // They all lie on column 0, which shows that a glyph is drawn down its columns.
    ASSERT_GE(calls.size(), 8u);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(calls[static_cast<std::size_t>(row)], testing::Put(0, 280 + row, 12));
    // The second "P" starts at W + 3 = 8.
    const std::size_t half = calls.size() / 2;
    EXPECT_EQ(calls[half], testing::Put(8, 280, 12));
}

TEST(TextDrawing, EmptyTextDrawsNothing) { EXPECT_TRUE(Draw(Font8, "", 5, 5, 15, 1).empty()); }

TEST(TextDrawing, ATextOf255CharactersIsDrawnWhole) {
    const std::string text(255, 'l');  // "l": 1 column, 8 ink pixels
    const auto calls = Draw(Font8, text, 0, 10, 15, 1);
    EXPECT_EQ(calls.size(), 255u * 8u);
    // Each "l" moves the pen by 1 + 1, so the 255th stands on column 254 * 2 = 508; its eighth
    // pixel is on row 10 + 7 = 17.
    EXPECT_EQ(calls.back(), testing::Put(254 * 2, 17, 15));
}

TEST(TextDrawing, ALongerTextIsCutToItsFirst255Bytes) {
    // The cut happens when the text is built, before any drawing: Length is already 255.
    const TextString text(std::string(300, 'l'));
    EXPECT_EQ(text.Length(), 255u);
    EXPECT_EQ(Draw(Font8, text, 0, 10, 15, 1).size(), 255u * 8u);
}

TEST(TextDrawing, ANulByteIsAnOrdinaryCharacterWithTheDefaultGlyph) {
    // The literal's full length has to count here; measured up to its first zero byte, the text
    // would be 1 long.
    const TextString text("l\0l");
    ASSERT_EQ(text.Length(), 3u);
    const auto calls = Draw(Font8, text, 0, 1, 15, 1);
    ASSERT_EQ(calls.size(), 16u);
    // Pen: "l" 1 + 1, the 00h byte 6 + 1, so the second "l" is on column 9.
    EXPECT_EQ(calls[8], testing::Put(9, 1, 15));
}

TEST(TextDrawing, BlankGlyphsAndUnknownBytesMoveThePenBySixPlusSpacing) {
    for (const std::string_view text : {" l", "#l", "~l", "\xE9l"}) {
        const auto calls = Draw(Font8, text, 0, 1, 15, 3);
        // Eight calls are the ink of the "l" alone, so the first call shows where the character
        // before it left the pen: 6 + 3 = 9.
        ASSERT_EQ(calls.size(), 8u) << text;
        EXPECT_EQ(calls.front().x, 9) << text;
    }
}

TEST(TextDrawing, SpacingZeroTouchesAndMinusOneOverlaps) {
    // Call 8 is the second glyph's first pixel, as the first "l" makes calls 0 to 7.
    EXPECT_EQ(Draw(Font8, "ll", 0, 1, 15, 0)[8].x, 1);
    const auto overlapping = Draw(Font8, "ll", 0, 1, 15, -1);
    ASSERT_EQ(overlapping.size(), 16u);
    EXPECT_EQ(overlapping[8], testing::Put(0, 1, 15));  // the second glyph on the first one's last column
    EXPECT_EQ(PenAfter(Font8, "ll", 0, -1), 0);
}

TEST(TextDrawing, ALaterGlyphsBlankPixelsKeepTheEarlierGlyphsInk) {
    // "j" then "l" on top of each other: the "l" overwrites column 0, and the
    // "j"'s blank rows 1 to 7 of column 0 never touch what was there.
    RecordingTarget target;
    // Ink left by an earlier drawing, on a pixel of the cell where "j" is blank. It must still be
    // 9 afterwards, while the inked row 8 takes colour 4.
    target.screen[{0, 1}] = 9;
    DrawTextWith(Font8, "j", 0, 1, 4, 0, target);
    EXPECT_EQ(target.screen.at({0, 1}), 9);
    EXPECT_EQ(target.screen.at({0, 8}), 4);
}

TEST(TextDrawing, PositionsWrapAroundIn16Bits) {
    // The pen passes 32767 and goes on from -32768.
    const auto calls = Draw(Font8, "lll", 32766, 1, 15, 0);
    ASSERT_EQ(calls.size(), 24u);
    EXPECT_EQ(calls[0].x, 32766);
    EXPECT_EQ(calls[8].x, 32767);
    EXPECT_EQ(calls[16].x, -32768);
    // y - 1 wraps as well: y = -32768 puts row 1 on -32768 and row 0 on 32767.
    static constexpr std::array<GlyphEntry, 1> entries{{{'x', "AAC1c"}}};
    constexpr GlyphTable rowZero = GlyphTable::FromEntries(entries);
    EXPECT_EQ(Draw(rowZero, "x", 0, -32768, 15, 0),
              (std::vector{testing::Put(0, 32767, 15), testing::Put(0, -32768, 15), testing::Put(0, -32767, 15)}));
}

TEST(TextDrawing, RowZeroIsDrawnOneRowAboveY) {
    static constexpr std::array<GlyphEntry, 1> entries{{{'x', "AAC1c"}}};
    constexpr GlyphTable rowZero = GlyphTable::FromEntries(entries);
    // Glyph row r lands on y - 1 + r, so with y = 0 rows 0 to 2 go to -1, 0 and 1. The call for
    // row -1 is made, not dropped.
    EXPECT_EQ(Draw(rowZero, "x", 3, 0, 15, 0),
              (std::vector{testing::Put(3, -1, 15), testing::Put(3, 0, 15), testing::Put(3, 1, 15)}));
}

TEST(TextDrawing, EveryInkPixelReachesTheTargetOffTheScreenToo) {
    const std::size_t inkOfH = Draw(Font8, "H", 100, 100, 15, 1).size();
    EXPECT_EQ(inkOfH, 25u);
    // Each place puts the "H" across one edge of a 640 by 480 screen. The count must stay 25,
    // since the core does no clipping and leaves that to the target.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-3, 100}, {639, 100}, {100, -5}, {100, 476}}) {
        EXPECT_EQ(Draw(Font8, "H", x, y, 15, 1).size(), inkOfH) << x << "," << y;
    }
}

}  // namespace
}  // namespace talmirex
