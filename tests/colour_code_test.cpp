// The colour-code rule at one ink pixel, and through whole texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "support/OpenScreen.h"
#include "support/RecordingTarget.h"
#include "talmirex/font/ColourCode.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/DrawText.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/platform/Graph.h"
#include "talmirex/platform/HeadlessDisplay.h"
#include "talmirex/platform/Vga.h"

namespace talmirex {
namespace {

using testing::Get;
using testing::PixelCall;
using testing::Put;
using testing::RecordingTarget;

constexpr std::optional<int> NoPixel = std::nullopt;

// What one ink pixel at row offset d does on a screen of colour p.
std::optional<int> ColourSet(int code, int d, int p = 0) {
    RecordingTarget target;
    target.background = static_cast<std::uint16_t>(p);
    PaintInkPixel(target, static_cast<ColourCode>(code), 0, 0, static_cast<RowOffset>(d));
    for (const PixelCall& call : target.calls) {
        if (call.kind == PixelCall::Kind::Put) return call.colour;
    }
    return NoPixel;
}

struct RuleCase {
    int code, d, p;
    std::optional<int> expected;
};

TEST(ColourCodeRule, CodesRowOffsetsAndScreenColours) {
    const std::vector<RuleCase> cases{
        // Plain colours: the code itself, whatever the row or the screen.
        {0, 0, 9, 0}, {12, 5, 3, 12}, {15, 0, 0, 15}, {16, 0, 0, 16}, {255, 7, 0, 255},
        // Read-modify-write: from the colour on the screen.
        {256, 0, 0, NoPixel}, {256, 0, 1, 0}, {256, 3, 15, 14},
        {257, 0, 0, 1}, {257, 0, 3, 4}, {257, 0, 4, NoPixel}, {257, 0, 15, NoPixel},
        {258, 0, 3, NoPixel}, {258, 0, 4, 0}, {258, 0, 15, 11},
        {259, 0, 0, 4}, {259, 0, 11, 15}, {259, 0, 12, 16}, {259, 0, 15, 19},
        // Gradients: each range's first code, last code and the code just past it.
        {1000, 0, 0, 0}, {1000, 4, 0, 4}, {1003, 7, 0, 10}, {1255, 1, 0, 256}, {1256, 0, 0, NoPixel},
        {2000, 3, 0, -3}, {2015, 7, 0, 8}, {2255, 0, 0, 255}, {2256, 0, 0, NoPixel},
        {3000, 2, 0, 4}, {3001, 7, 0, 15}, {3255, 1, 0, 257}, {3256, 0, 0, NoPixel},
        {4000, 1, 0, -2}, {4005, 3, 0, -1}, {4005, 7, 0, -9}, {4255, 0, 0, 255}, {4256, 0, 0, NoPixel},
        {5000, 1, 0, 1}, {5005, 3, 0, 9}, {5005, 7, 0, 15}, {5255, 0, 0, 255}, {5256, 0, 0, NoPixel},
        {6000, 1, 0, -1}, {6015, 7, 0, 5}, {6255, 0, 0, 255}, {6256, 0, 0, NoPixel},
        {7000, 1, 0, 0}, {7005, 11, 0, 10}, {7255, 2, 0, 256}, {7256, 0, 0, NoPixel},
        {8000, 1, 0, 0}, {8000, 2, 0, -1}, {8013, 23, 0, 2}, {8015, 15, 0, 8}, {8255, 0, 0, 255},
        {8256, 0, 0, NoPixel},
        // Codes without a rule.
        {-32768, 0, 0, NoPixel}, {-1, 0, 0, NoPixel}, {260, 0, 0, NoPixel}, {999, 0, 0, NoPixel},
        {9000, 0, 0, NoPixel}, {32767, 0, 0, NoPixel}};
    for (const RuleCase& c : cases) {
        EXPECT_EQ(ColourSet(c.code, c.d, c.p), c.expected) << "code " << c.code << " d " << c.d << " p " << c.p;
    }
}

TEST(ColourCodeRule, GradientsRowByRow) {
    struct Gradient {
        int code;
        std::vector<int> colours;
    };
    const std::vector<Gradient> gradients{
        {8015, {15, 15, 14, 14, 13, 13, 12, 12, 11, 11, 10, 10, 9, 9, 8, 8}},
        {8013, {13, 13, 12, 12, 11, 11, 10, 10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2}},
        {7005, {5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10}},
        {5005, {5, 6, 8, 9, 11, 12, 14, 15}},
        {6015, {15, 14, 12, 11, 9, 8, 6, 5}},
        {1003, {3, 4, 5, 6, 7, 8, 9, 10}},
        {2015, {15, 14, 13, 12, 11, 10, 9, 8}},
        {3001, {1, 3, 5, 7, 9, 11, 13, 15}},
        {4015, {15, 13, 11, 9, 7, 5, 3, 1}},
        {4005, {5, 3, 1, -1, -3, -5, -7, -9}},
    };
    for (const Gradient& gradient : gradients) {
        std::vector<int> colours;
        for (int d = 0; d < static_cast<int>(gradient.colours.size()); ++d) colours.push_back(*ColourSet(gradient.code, d));
        EXPECT_EQ(colours, gradient.colours) << gradient.code;
    }
}

TEST(ColourCodeRule, ReadModifyWriteThresholdsOverAllSixteenColours) {
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(ColourSet(256, 0, p), p != 0 ? std::optional(p - 1) : NoPixel) << p;
        EXPECT_EQ(ColourSet(257, 0, p), p < 4 ? std::optional(p + 1) : NoPixel) << p;
        EXPECT_EQ(ColourSet(258, 0, p), p >= 4 ? std::optional(p - 4) : NoPixel) << p;
        EXPECT_EQ(ColourSet(259, 0, p), std::optional(p + 4)) << p;
    }
    // The screen colour is compared unsigned: a huge value fails "below 4" and "below 27".
    EXPECT_EQ(ColourSet(257, 0, 0xFFFF), NoPixel);
    EXPECT_EQ(ColourSet(259, 0, 0xFFFF), NoPixel);
    EXPECT_EQ(ColourSet(258, 0, 0xFFFF), -5);
}

TEST(ColourCodeRule, ExactCallsPerInkPixel) {
    struct CallCase {
        int code, p;
        std::vector<PixelCall> calls;
    };
    const std::vector<CallCase> cases{
        {12, 3, {Put(7, 9, 12)}},
        {5005, 3, {Put(7, 9, 8)}},  // row offset 2: 5 + 3
        {256, 0, {Get(7, 9)}},
        {256, 6, {Get(7, 9), Get(7, 9), Put(7, 9, 5)}},
        {258, 3, {Get(7, 9)}},
        {259, 15, {Get(7, 9), Get(7, 9), Put(7, 9, 19)}},
        {300, 3, {}},
    };
    for (const CallCase& c : cases) {
        RecordingTarget target;
        target.background = static_cast<std::uint16_t>(c.p);
        PaintInkPixel(target, static_cast<ColourCode>(c.code), 7, 9, 2);
        EXPECT_EQ(target.calls, c.calls) << c.code;
    }
}

TEST(ColourCodeRule, ReadModifyWriteComputesFromTheSecondRead) {
    RecordingTarget target;
    target.scriptedReads = {5, 9};  // the test passes on 5; the colour comes from 9
    PaintInkPixel(target, 256, 1, 1, 0);
    EXPECT_EQ(target.calls, (std::vector{Get(1, 1), Get(1, 1), Put(1, 1, 8)}));
}

TEST(ColourCodesInText, DrawingTwiceLowersTwice) {
    struct Twice {
        int code, before, once, twice;
    };
    for (const Twice& c : {Twice{256, 1, 0, 0}, Twice{256, 9, 8, 7}, Twice{258, 15, 11, 7}, Twice{258, 5, 1, 1}}) {
        RecordingTarget target;
        target.background = static_cast<std::uint16_t>(c.before);
        DrawTextWith(Font8, "l", 0, 1, static_cast<ColourCode>(c.code), 1, target);
        EXPECT_EQ(target.screen.count({0, 1}) ? target.screen.at({0, 1}) : c.before, c.once) << c.code;
        DrawTextWith(Font8, "l", 0, 1, static_cast<ColourCode>(c.code), 1, target);
        EXPECT_EQ(target.screen.count({0, 1}) ? target.screen.at({0, 1}) : c.before, c.twice) << c.code;
    }
}

TEST(ColourCodesInText, APixelInkInTwoOverlappingGlyphsChangesTwice) {
    RecordingTarget target;
    target.background = 9;
    DrawTextWith(Font8, "ll", 0, 1, 256, -1, target);  // "l" is 1 column: spacing -1 puts both on column 0
    EXPECT_EQ(target.screen.at({0, 1}), 7);
}

TEST(ColourCodesInText, TheGradientStartsAfreshAtEachGlyphsOwnTopRow) {
    // "b" has its top row on row 1, "a" on row 3; drawn with y 1, cell row r is screen row r.
    RecordingTarget target;
    DrawTextWith(Font8, "ba", 0, 1, 8015, 1, target);
    const int aColumn0 = Font8.Lookup('b').Columns() + 1;
    // Row 3: "b" is two rows down its gradient (14), the "a"'s top row is 15.
    EXPECT_EQ(target.screen.at({0, 3}), 14);
    EXPECT_EQ(target.screen.at({aColumn0, 3}), 15);
    EXPECT_EQ(target.screen.at({0, 1}), 15);
}

TEST(ColourCodesInText, TheRowOffsetCountsFromTheHeadersTopRowNotTheFirstInk) {
    // One column, rows 0 to 3, two blank cells then two ink: d = 2 and 3.
    static constexpr std::array<GlyphEntry, 1> entries{{{'x', "AAD0bb"}}};
    constexpr GlyphTable fixture = GlyphTable::FromEntries(entries);
    RecordingTarget target;
    DrawTextWith(fixture, "x", 0, 1, 1003, 0, target);
    EXPECT_EQ(target.calls, (std::vector{Put(0, 2, 5), Put(0, 3, 6)}));
}

TEST(ColourCodesInText, CodesWithoutARuleDrawNothingButThePenMovesOn) {
    for (const int code : {-1, 260, 999, 1256, 8256, 32767}) {
        RecordingTarget target;
        DrawTextWith(Font8, "Hello", 0, 1, static_cast<ColourCode>(code), 1, target);
        EXPECT_TRUE(target.calls.empty()) << code;
    }
}

using ColourCodesOnTheScreen = testing::OpenScreen;

TEST_F(ColourCodesOnTheScreen, TheScreenKeepsColourAnd15OfWhatTheRuleHandsOn) {
    DrawText8("l", 10, 10, 1255, 1);  // 255 then 256, 257, ...: the screen shows 15, 0, 1, ...
    EXPECT_EQ(graph::GetPixel(10, 10), 15);
    EXPECT_EQ(graph::GetPixel(10, 11), 0);
    EXPECT_EQ(graph::GetPixel(10, 12), 1);
    DrawText8("l", 20, 10, 4005, 1);  // 5, 3, 1, -1, ...: -1 shows as 15
    EXPECT_EQ(graph::GetPixel(20, 13), 15);
}

TEST_F(ColourCodesOnTheScreen, OffTheScreenAReadModifyWriteCodeChangesNothing) {
    // Every pixel of these texts lies off the screen: the reads return the
    // off-screen value without reading outside the screen, the writes are dropped.
    const auto& framebuffer = platform::TheVga().framebuffer;
    const std::vector<std::uint8_t> before(framebuffer.Data(), framebuffer.Data() + 640 * 480);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-100, 100}, {640, 100}, {100, -9}, {100, 481}, {-32768, -32768}}) {
        for (const std::int16_t code : {std::int16_t{259}, std::int16_t{256}, std::int16_t{257}}) {
            DrawText8("Hello", static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), code, 1);
        }
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), framebuffer.Data()));
}

}  // namespace
}  // namespace talmirex
