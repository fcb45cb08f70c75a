// Measuring texts against drawing them: the ink box holds every ink pixel
// and no more, and the advance is where the next glyph starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingTarget.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"

namespace talmirex {
namespace {

using testing::RecordingTarget;

struct MeasureCase {
    std::string text;
    int x, y, spacing;
};

const std::vector<MeasureCase>& Cases() {
    static const std::vector<MeasureCase> cases{
        {"Hello, World!", 10, 40, 1},
        {"gjpqy", -5, 3, 0},
        {"ll", 0, 1, -1},           // overlapping cells
        {"@ (x)", 100, 200, -3},
        {" - ", 7, 7, 2},           // ink only in the middle glyph
        {"Wide text", 300, -20, 12},
        {std::string("\x00\xFF#", 3), 1, 1, 1},  // bytes without an entry: no ink
        {"", 50, 50, 1},
    };
    return cases;
}

TEST(Measure, TheInkBoxHoldsEveryDrawnPixelAndIsTight) {
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24}) {
        for (const MeasureCase& c : Cases()) {
            SCOPED_TRACE("\"" + c.text + "\" at " + std::to_string(c.x) + "," + std::to_string(c.y));
            RecordingTarget target;
            DrawTextWith(*font, c.text, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), 15,
                         static_cast<std::int16_t>(c.spacing), target);
            Rect drawn;
            for (const auto& [x, y] : target.InkPositions()) drawn = Union(drawn, {x, y, x + 1, y + 1});
            EXPECT_EQ(InkBox(*font, c.text, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y),
                             static_cast<std::int16_t>(c.spacing)),
                      drawn);
        }
    }
}

TEST(Measure, TheInkBoxIsGivenBeforeThe16BitWrap) {
    const Rect atZero = InkBox(Font16, "Hello", 0, 0, 1);
    const Rect nearTheEnd = InkBox(Font16, "Hello", 32760, -32768, 1);
    EXPECT_EQ(nearTheEnd, (Rect{atZero.left + 32760, atZero.top - 32768, atZero.right + 32760, atZero.bottom - 32768}));
    EXPECT_GT(nearTheEnd.right, 32768);
}

TEST(Measure, TheAdvanceIsWhereTheNextGlyphStarts) {
    // An "l" (one column, ink on every row) after the text shows where the pen went.
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24}) {
        for (const MeasureCase& c : Cases()) {
            SCOPED_TRACE("\"" + c.text + "\" spacing " + std::to_string(c.spacing));
            const auto spacing = static_cast<std::int16_t>(c.spacing);
            RecordingTarget target;
            DrawTextWith(*font, c.text + "l", 0, 1, 15, spacing, target);
            const Rect l = InkBox(*font, "l", 0, 1, spacing);
            EXPECT_EQ(target.calls.back().x, PenAdvance(*font, c.text, spacing) + l.right - 1);
            EXPECT_EQ(PenAfter(*font, c.text, 20, spacing), 20 + PenAdvance(*font, c.text, spacing));
        }
    }
    EXPECT_EQ(PenAdvance(Font8, "ll", -1), 0);
    EXPECT_EQ(GlyphAdvance(Font8, 'W', -1), 8);
    EXPECT_EQ(PenAfter(Font8, "W", 32767, 0), -32768 + 8);
}

TEST(Measure, TheFontsRows) {
    EXPECT_EQ(RowsOf(Font8), (FontRows{1, 9, 8}));
    EXPECT_EQ(RowsOf(Font12), (FontRows{1, 13, 12}));
    EXPECT_EQ(RowsOf(Font16), (FontRows{1, 17, 16}));
    EXPECT_EQ(RowsOf(Font24), (FontRows{0, 26, 24}));
    // A capital drawn at y = 1 stands on screen row baseline: its last ink row.
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24}) {
        EXPECT_EQ(InkBox(*font, "H", 0, 1, 0).bottom - 1, RowsOf(*font).baselineRow);
    }
}

}  // namespace
}  // namespace talmirex
