// Text blocks: the layout against a small reference of its rules written
// with plain strings (split at line feeds, greedy over whole words, "..."
// by popping bytes), for each of the four fonts, and the pixels of the
// drawn block against each reference line drawn glyph by glyph.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/RecordingTarget.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"
#include "talmirex/font/TextBlock.h"

namespace talmirex {
namespace {

using testing::RecordingTarget;

constexpr std::array<int, 4> FontSizes{8, 12, 16, 24};
const GlyphTable& FontTable(int rows) { return *FontOfRows(rows); }

// The rows each font's cells take, counted from its glyph pictures.
int CellRowsOf(int fontRows) {
    switch (fontRows) {
        case 8: return 9;    // rows 1 to 9
        case 12: return 13;  // rows 1 to 13
        case 16: return 17;  // rows 1 to 17
        default: return 27;  // rows 0 to 26
    }
}

// ---- The reference --------------------------------------------------------

// A line of the reference: the bytes it draws ("..." included), where, how wide.
struct ReferenceLine {
    std::string drawn;
    int x = 0;
    int y = 0;
    std::int64_t width = 0;
};

std::int64_t Width(const GlyphTable& font, const std::string& text, int spacing) {
    std::int64_t width = 0;
    for (const char byte : text) width += font.Lookup(static_cast<std::uint8_t>(byte)).Columns() + spacing;
    return width;
}

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The lines of one paragraph (no line feed in it, tabs made spaces), kept
// with their trailing blanks.
std::vector<std::string> WrapParagraph(const GlyphTable& font, const std::string& paragraph, int width, int spacing) {
    const auto fits = [&](const std::string& line) { return Width(font, WithoutTrailingBlanks(line), spacing) <= width; };
    std::vector<std::string> lines;
    std::string line;
    bool holdsWord = false;
    std::size_t at = 0;
    for (;;) {
        const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string::npos) {
            line += paragraph.substr(at);
            break;
        }
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        std::string blanks = paragraph.substr(at, wordStart - at);
        const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;
        if (fits(line + blanks + word)) {
            line += blanks + word;
            holdsWord = true;
            continue;
        }
        if (holdsWord) {
            lines.push_back(line);
            line.clear();
            blanks.clear();
        }
        // On a line without a word: glyph by glyph, at least one a line.
        line += blanks;
        bool holdsGlyph = false;
        for (const char glyph : word) {
            if (holdsGlyph && !fits(line + glyph)) {
                lines.push_back(line);
                line.clear();
            }
            line += glyph;
            holdsGlyph = true;
        }
        holdsWord = true;
    }
    lines.push_back(line);
    return lines;
}

std::vector<ReferenceLine> ReferenceLayout(const GlyphTable& font, int fontRows, std::string text,
                                           const TextBlock& block) {
    for (char& byte : text) {
        if (byte == '\t') byte = ' ';
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t feed = text.find('\n', start);
        std::string paragraph = text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        if (feed != std::string::npos && !paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        for (const std::string& line : WrapParagraph(font, paragraph, block.width, block.spacing)) {
            lines.push_back(WithoutTrailingBlanks(line));
        }
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    if (lines.size() > block.maxLines) {
        lines.resize(block.maxLines);
        if (!lines.empty()) {
            std::string& last = lines.back();
            const std::int64_t ellipsis = Width(font, "...", block.spacing);
            while (!last.empty() && Width(font, last, block.spacing) + ellipsis > block.width) {
                last.pop_back();
                last = WithoutTrailingBlanks(last);
            }
            last += "...";
        }
    }
    std::vector<ReferenceLine> laidOut;
    const int pitch = CellRowsOf(fontRows) + block.lineGap;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::int64_t width = Width(font, lines[k], block.spacing);
        const std::int64_t room = block.width - width;
        std::int64_t x = block.x;
        if (block.align == TextAlign::Centre) x += room >= 0 ? room / 2 : (room - 1) / 2;
        if (block.align == TextAlign::Right) x += room;
        laidOut.push_back({lines[k], Wrap16(static_cast<std::int32_t>(x)),
                           Wrap16(block.y + static_cast<std::int32_t>(k) * pitch), width});
    }
    return laidOut;
}

// The reference lines drawn one glyph at a time, each from the pen the
// glyphs before it moved.
template <class Target>
void DrawReference(const GlyphTable& font, const std::vector<ReferenceLine>& lines, ColourCode code, int spacing,
                   Target& target) {
    for (const ReferenceLine& line : lines) {
        std::int16_t pen = static_cast<std::int16_t>(line.x);
        for (const char byte : line.drawn) {
            DrawTextWith(font, TextString(std::string_view(&byte, 1)), pen, static_cast<std::int16_t>(line.y), code,
                         static_cast<std::int16_t>(spacing), target);
            pen = Wrap16(pen + font.Lookup(static_cast<std::uint8_t>(byte)).Columns() + spacing);
        }
    }
}

// ---- The library's lines as the reference's -------------------------------

std::vector<ReferenceLine> LibraryLayout(const GlyphTable& font, const std::string& text, const TextBlock& block) {
    std::vector<ReferenceLine> lines;
    const std::size_t count = LayOutTextBlock(font, text, block, [&](const TextLine& line) {
        std::string drawn;
        for (std::size_t at = line.start; at < line.end; ++at) drawn += text[at] == '\t' ? ' ' : text[at];
        if (line.elided) drawn += "...";
        lines.push_back({drawn, line.x, line.y, line.width});
    });
    EXPECT_EQ(count, lines.size());
    return lines;
}

std::vector<std::string> DrawnTexts(const std::vector<ReferenceLine>& lines) {
    std::vector<std::string> texts;
    for (const ReferenceLine& line : lines) texts.push_back(line.drawn);
    return texts;
}

// ---- The table -------------------------------------------------------------

struct LayoutCase {
    const char* name;
    std::string text;
    std::string widthOf;  // the block is as wide as this text, in the font drawn
    int widthChange;      // plus this
    std::vector<std::string> lines;  // what every font's lines draw
    TextAlign align = TextAlign::Left;
    std::size_t maxLines = NoLineLimit;
    std::int16_t spacing = 1;
    std::int16_t lineGap = DefaultLineGap;
    std::int16_t x = 20;
    std::int16_t y = 30;
};

struct FontAndLayout {
    int font;
    LayoutCase layout;
    friend std::ostream& operator<<(std::ostream& out, const FontAndLayout& both) {
        return out << "Font" << both.font << "/" << both.layout.name;
    }
};

TextBlock BlockOf(const FontAndLayout& both) {
    const LayoutCase& layout = both.layout;
    TextBlock block;
    block.x = layout.x;
    block.y = layout.y;
    block.width = static_cast<int>(Width(FontTable(both.font), layout.widthOf, layout.spacing)) + layout.widthChange;
    block.align = layout.align;
    block.spacing = layout.spacing;
    block.lineGap = layout.lineGap;
    block.maxLines = layout.maxLines;
    return block;
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

const std::string LongLine = Repeated("iiiii ", 60);  // 360 bytes of one line in a wide block

const LayoutCase LayoutCases[] = {
    // Widths at, one below and one above the edge of the second word.
    {"WidthAtAWordsEdge", "hello world", "hello world", 0, {"hello world"}},
    {"WidthBelowAWordsEdge", "hello world", "hello world", -1, {"hello", "world"}},
    {"WidthAboveAWordsEdge", "hello world", "hello world", 1, {"hello world"}},
    {"GreedyTakesWhatFits", "aa bb cc dd ee", "aa bb c", 0, {"aa bb", "cc dd", "ee"}},
    // The trailing blanks of a line do not count against the width.
    {"TrailingBlanksAreFree", "hello    ", "hello", 0, {"hello"}},
    {"TrailingBlanksBeforeABreak", "ab   \ncd", "ab", 0, {"ab", "cd"}},
    // A run of blanks inside a line counts; at a soft break it is dropped.
    {"RunOfBlanksInALine", "a    b", "a    b", 0, {"a    b"}},
    {"RunOfBlanksAtASoftBreak", "abc     def", "abc  d", 0, {"abc", "def"}},
    // Blanks at the start and after a line feed are kept; a tab is a space.
    {"IndentKept", "  ab\n   cd", "   cd", 0, {"  ab", "   cd"}},
    {"TabIsASpace", "a\tb\tcc", "a b", 0, {"a b", "cc"}},
    // Words wider than the width: broken after their last glyph that fits.
    {"LongWordBroken", "aaaaaaaa", "aaa", 0, {"aaa", "aaa", "aa"}},
    {"LongWordAfterAWord", "aa aaaaaa", "aaa", 0, {"aa", "aaa", "aaa"}},
    {"LongWordRestJoinsTheNextWord", "aaaaaaa a", "aaaaa", 0, {"aaaaa", "aa a"}},
    {"AtLeastOneGlyphALine", "WWW", "", 1, {"W", "W", "W"}},
    {"IndentAndTooWideAGlyph", "   W", "  ", 0, {"   W"}},
    // Hard breaks, CR LF, empty lines, a lone CR (a byte like any other).
    {"LineFeeds", "ab\ncd", "abcdefgh", 0, {"ab", "cd"}},
    {"CrLfIsOneBreak", "ab\r\ncd\r\n", "abcdefgh", 0, {"ab", "cd", ""}},
    {"EmptyLines", "\nab\n\n\ncd\n", "abcdefgh", 0, {"", "ab", "", "", "cd", ""}},
    {"LoneCarriageReturn", "ab\rcd", "abcdefgh", 0, {"ab\rcd"}},
    {"EmptyText", "", "ab", 0, {""}},
    {"OnlyBlanks", "   ", "ab", 0, {""}},
    // Each alignment, with lines of different widths and one too wide.
    {"Centre", "a bbb\ncc", "a bbb", 3, {"a bbb", "cc"}, TextAlign::Centre},
    {"CentreOfALineWiderThanTheBlock", "WW", "W", -1, {"W", "W"}, TextAlign::Centre},
    {"Right", "a bbb\ncc", "a bbb", 3, {"a bbb", "cc"}, TextAlign::Right},
    {"RightOfALineWiderThanTheBlock", "WW", "W", -1, {"W", "W"}, TextAlign::Right},
    // The line limit: "..." exactly fitting, one column short, alone.
    {"EllipsisFitsExactly", "hello world", "hello...", 0, {"hello..."}, TextAlign::Left, 1},
    {"EllipsisOneColumnShort", "hello world", "hello...", -1, {"hell..."}, TextAlign::Left, 1},
    {"EllipsisDropsTrailingBlanks", "ab cd ef", "ab c...", -1, {"ab..."}, TextAlign::Left, 1},
    {"EllipsisAfterAHardBreak", "ab\ncd\nef", "abcdefgh", 0, {"ab", "cd..."}, TextAlign::Left, 2},
    {"EllipsisAloneTooWide", "abc def", "..", 0, {"..."}, TextAlign::Left, 1},
    {"EllipsisCentred", "hello world", "hello world", -1, {"hello..."}, TextAlign::Centre, 1},
    {"LimitNotReached", "ab ab", "ab", 0, {"ab", "ab"}, TextAlign::Left, 2},
    {"LimitOfNoLines", "ab", "ab", 0, {}, TextAlign::Left, 0},
    // Spacing and the line gap.
    {"SpacingZero", "ab cd ef", "ab cd", 0, {"ab cd", "ef"}, TextAlign::Left, NoLineLimit, 0},
    {"SpacingMinusOne", "ab cd ef", "ab cd", 0, {"ab cd", "ef"}, TextAlign::Right, NoLineLimit, -1},
    {"SpacingThree", "ab cd ef", "ab cd", 2, {"ab cd", "ef"}, TextAlign::Centre, NoLineLimit, 3},
    {"GapZero", "ab\ncd", "abcd", 0, {"ab", "cd"}, TextAlign::Left, NoLineLimit, 1, 0},
    {"GapFive", "ab\ncd", "abcd", 0, {"ab", "cd"}, TextAlign::Left, NoLineLimit, 1, 5},
    // Positions wrap in 16 bits, as the text procedures' do.
    {"RowsWrap", "ab\ncd\nef", "abcdef", 0, {"ab", "cd", "ef"}, TextAlign::Left, NoLineLimit, 1, 1, 20, 32750},
    {"ColumnsWrap", "ab", "abcdefgh", 0, {"ab"}, TextAlign::Right, NoLineLimit, 1, 1, 32760, 30},
    // Longer than 255 bytes: laid out whole, one line drawn in pieces.
    {"LongerThanATextString", LongLine, LongLine, 0, {WithoutTrailingBlanks(LongLine)}},
};

std::vector<FontAndLayout> EveryFontAndLayout() {
    std::vector<FontAndLayout> all;
    for (const int font : FontSizes) {
        for (const LayoutCase& layout : LayoutCases) all.push_back({font, layout});
    }
    return all;
}

class TextBlockLayout : public ::testing::TestWithParam<FontAndLayout> {};

TEST_P(TextBlockLayout, IsTheReferencesLines) {
    const FontAndLayout& both = GetParam();
    const GlyphTable& font = FontTable(both.font);
    const TextBlock block = BlockOf(both);
    const std::vector<ReferenceLine> expected = ReferenceLayout(font, both.font, both.layout.text, block);
    ASSERT_EQ(DrawnTexts(expected), both.layout.lines) << "the reference itself";
    const std::vector<ReferenceLine> actual = LibraryLayout(font, both.layout.text, block);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(actual[k].drawn, expected[k].drawn) << "line " << k;
        EXPECT_EQ(actual[k].x, expected[k].x) << "line " << k;
        EXPECT_EQ(actual[k].y, expected[k].y) << "line " << k;
        EXPECT_EQ(actual[k].width, expected[k].width) << "line " << k;
    }
}

TEST_P(TextBlockLayout, MeasuresWhatItDraws) {
    const FontAndLayout& both = GetParam();
    const GlyphTable& font = FontTable(both.font);
    const TextBlock block = BlockOf(both);
    const std::vector<ReferenceLine> expected = ReferenceLayout(font, both.font, both.layout.text, block);

    TextBlockSize size{expected.size(), 0, 0};
    Rect ink;
    for (const ReferenceLine& line : expected) {
        size.width = &line == &expected.front() ? line.width : std::max(size.width, line.width);
        std::int64_t pen = line.x;
        for (const char byte : line.drawn) {
            ink = Union(ink, InkBox(font, TextString(std::string_view(&byte, 1)), Wrap16(static_cast<std::int32_t>(pen)),
                                    static_cast<std::int16_t>(line.y), block.spacing));
            pen += font.Lookup(static_cast<std::uint8_t>(byte)).Columns() + block.spacing;
        }
    }
    if (!expected.empty()) {
        size.height = static_cast<std::int64_t>(expected.size() - 1) * (CellRowsOf(both.font) + block.lineGap) +
                      CellRowsOf(both.font);
    }
    EXPECT_EQ(MeasureTextBlock(font, both.layout.text, block), size);
    EXPECT_EQ(TextBlockInkBox(font, both.layout.text, block), ink);
}

// Every kind of colour code: plain, a gradient that starts afresh at each
// glyph's top, read-modify-write over what the lines before put.
TEST_P(TextBlockLayout, DrawsEachLinesGlyphsOnARecordingTarget) {
    const FontAndLayout& both = GetParam();
    const GlyphTable& font = FontTable(both.font);
    const TextBlock block = BlockOf(both);
    const std::vector<ReferenceLine> expected = ReferenceLayout(font, both.font, both.layout.text, block);
    for (const ColourCode code : {ColourCode{12}, ColourCode{8013}, ColourCode{257}}) {
        RecordingTarget drawn;
        RecordingTarget reference;
        drawn.background = reference.background = 1;
        DrawTextBlock(font, both.layout.text, block, code, drawn);
        DrawReference(font, expected, code, block.spacing, reference);
        EXPECT_EQ(drawn.calls, reference.calls) << "code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFont, TextBlockLayout, ::testing::ValuesIn(EveryFontAndLayout()),
                         [](const auto& testCase) {
                             return "Font" + std::to_string(testCase.param.font) + "_" + testCase.param.layout.name;
                         });

// ---- Surfaces, spans, pitches ---------------------------------------------

// The fast paths of the surfaces (glyphs stored straight into memory, the
// clip tested once per glyph) give the pixels of the lines drawn one by one.
TEST(TextBlockOnSurfaces, IsTheLinesDrawnOneByOne) {
    constexpr int Width = 640;
    constexpr int Height = 120;
    const std::string text = "The quick brown fox jumps over the lazy dog.\n\tA second paragraph, centred, cut off.";
    for (const int rows : FontSizes) {
        const GlyphTable& font = FontTable(rows);
        TextBlock block{.x = -3, .y = 2, .width = 170, .align = TextAlign::Centre, .spacing = 1, .maxLines = 4};
        const std::vector<ReferenceLine> lines = ReferenceLayout(font, rows, text, block);
        for (const ColourCode code : {ColourCode{9}, ColourCode{4011}, ColourCode{259}}) {
            std::vector<std::uint8_t> blockBytes(Width * Height, 3);
            std::vector<std::uint8_t> lineBytes = blockBytes;
            IndexedSurface blockSurface(blockBytes.data(), Width, Height, Width);
            IndexedSurface lineSurface(lineBytes.data(), Width, Height, Width);
            blockSurface.SetClip({0, 0, 150, 100});
            lineSurface.SetClip({0, 0, 150, 100});
            DrawTextBlock(font, text, block, code, blockSurface);
            DrawReference(font, lines, code, block.spacing, lineSurface);
            EXPECT_EQ(blockBytes, lineBytes) << "font " << rows << ", code " << code;

            std::vector<std::uint8_t> blockBits(Width / 8 * Height, 0);
            std::vector<std::uint8_t> lineBits = blockBits;
            DrawTextBlock(font, text, block, code, BitRowSurface(blockBits.data(), Width, Height, Width / 8));
            BitRowSurface lineBitSurface(lineBits.data(), Width, Height, Width / 8);
            DrawReference(font, lines, code, block.spacing, lineBitSurface);
            EXPECT_EQ(blockBits, lineBits) << "font " << rows << ", code " << code;
        }
    }
}

TEST(TextBlockSpan, HoldsTheFirstLinesAndCountsThemAll) {
    const std::string text = "one two three four five six";
    const TextBlock block{.width = static_cast<int>(Width(Font16, "three", 1))};
    std::vector<TextLine> all;
    const std::size_t count = LayOutTextBlock(Font16, text, block, [&](const TextLine& line) { all.push_back(line); });
    ASSERT_EQ(count, 6U);

    std::array<TextLine, 4> some{};
    EXPECT_EQ(LayOutTextBlockInto(Font16, text, block, some), count);
    EXPECT_TRUE(std::equal(some.begin(), some.end(), all.begin()));

    std::array<TextLine, 8> more{};
    EXPECT_EQ(LayOutTextBlockInto(Font16, text, block, more), count);
    EXPECT_TRUE(std::equal(all.begin(), all.end(), more.begin()));
    EXPECT_EQ(more[6], TextLine{}) << "past the lines the span is left as it was";
    // Bytes 4 to 6 are "two"; the blank before it is dropped.
    EXPECT_EQ(all[1].start, 4U);
    EXPECT_EQ(all[1].end, 7U);
}

TEST(TextBlockPitch, IsTheCellRowsAndTheGap) {
    for (const int rows : FontSizes) {
        EXPECT_EQ(FontCellRows(FontTable(rows)), CellRowsOf(rows)) << rows;
        EXPECT_EQ(LinePitch(FontTable(rows), DefaultLineGap), CellRowsOf(rows) + 1) << rows;
    }
}

// A text of any length is laid out whole, with no allocation to run out of:
// 100,000 words, and one word of 100,000 bytes broken over many lines.
TEST(TextBlockLength, AnyLengthIsLaidOutWhole) {
    const std::string words = Repeated("ab ", 100'000);
    const TextBlock block{.width = static_cast<int>(Width(Font8, "ab ab ab", 1))};
    EXPECT_EQ(MeasureTextBlock(Font8, words, block).lines, 100'000U / 3 + 1);

    const std::string word(100'000, 'm');
    const TextBlock narrow{.width = static_cast<int>(Width(Font8, "mmmm", 1))};
    std::size_t next = 0;
    const std::size_t lines = LayOutTextBlock(Font8, word, narrow, [&](const TextLine& line) {
        EXPECT_EQ(line.start, next);
        next = line.end;
    });
    EXPECT_EQ(lines, 25'000U);
    EXPECT_EQ(next, word.size());
}

}  // namespace
}  // namespace talmirex
