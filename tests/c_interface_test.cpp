// The C interface (talmirex/talmirex.h, talmirex/talmirex_fontfile.h)
// against the C++ library it calls: the same calls on every surface kind
// leave the very bytes the C++ calls leave, measuring and layouts give the
// same numbers, and every kind of bad argument gets its status with nothing
// written outside the caller's memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/FontFileTools.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"
#include "talmirex/font/TextBlock.h"
#include "talmirex/font/Utf8.h"
#include "talmirex/fontfile/FontFile.h"
#include "talmirex/talmirex.h"
#include "talmirex/talmirex_fontfile.h"

namespace talmirex {
namespace {

namespace fs = std::filesystem;

// Paired with CxxFont: the same rows and flag pick the built-in font through either interface, so
// a comparison sets the same glyphs against each other. For a row count with no font the C lookup
// gives null, which a test can assert on before it draws.
const talmirex_font* CFont(int rows, bool latin1) {
    return latin1 ? talmirex_latin1_font_of_rows(rows) : talmirex_font_of_rows(rows);
}
// The lookup's result is dereferenced without a test, so rows must be a size that has a font. The
// tests here keep to 8, 12, 16 and 24.
const GlyphTable& CxxFont(int rows, bool latin1) { return latin1 ? *Latin1FontOfRows(rows) : *FontOfRows(rows); }

// ---- The same pixels on every surface kind -------------------------------

struct KindCase {
    // Becomes the first half of the test's name, so it has to be unique and made of letters and
    // digits, which is what GoogleTest accepts there.
    const char* name;
    // One of the TALMIREX_SURFACE_ constants. The helpers below switch on it, and a kind they do
    // not list falls into their default branch, so a new kind needs its own case in each of them.
    int kind;
    int width;
    int height;
    // With padding above 0 the start of a row can't be found from the width alone, so a mix-up of
    // width and stride shows in the comparison. The padding bytes are compared too, as the tests
    // compare whole buffers.
    int padding;  // stride bytes past the minimum
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages; without it the parameter would come out as a dump of its raw bytes.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.name; }

// Built on the first call and kept for the whole run. The RGB cases can match only while these
// colours equal those of ScreenDefaultPalette, which CxxPalette uses for the other side.
const std::array<talmirex_rgba, 16>& TestPalette() {
    static const std::array<talmirex_rgba, 16> palette = [] {
        std::array<talmirex_rgba, 16> colours{};
        // Copies the whole source array, so that array may hold at most 16 colours; more would run
        // past the end of the local one.
        std::copy(std::begin(talmirex_screen_default_colours), std::end(talmirex_screen_default_colours), colours.begin());
        return colours;
    }();
    return palette;
}

// The smallest stride each kind takes, in bytes. Bit rows round up to whole bytes: 97 pixels need
// (97 + 7) / 8 = 13. Indexed pixels and bit pages share the default branch, one byte for each
// column, as a page byte holds pixels of one column.
int MinimumStrideOf(int kind, int width) {
    switch (kind) {
        case TALMIREX_SURFACE_BIT_ROWS: return (width + 7) / 8;
        case TALMIREX_SURFACE_RGB565:
        case TALMIREX_SURFACE_RGB565_SWAPPED: return 2 * width;
        case TALMIREX_SURFACE_RGBA8888: return 4 * width;
        default: return width;
    }
}

// A byte of a bit page covers 8 rows, so memory is counted in pages there: 37 rows need (37 + 7) /
// 8 = 5 pages, the last one partly used. Elsewhere each pixel row has its own row of memory.
int MemoryRowsOf(int kind, int height) { return kind == TALMIREX_SURFACE_BIT_PAGES ? (height + 7) / 8 : height; }

// The C surface of the case over `pixels`, made by its own call.
int MakeCSurface(const KindCase& kind, std::vector<std::uint8_t>& pixels, talmirex_surface& surface) {
    // The surface keeps a pointer into the vector, so the vector must outlive it and must not be
    // resized while the surface is in use. The status is handed back unchecked for the caller to
    // assert on.
    const int stride = MinimumStrideOf(kind.kind, kind.width) + kind.padding;
    const auto& palette = TestPalette();
    switch (kind.kind) {
        case TALMIREX_SURFACE_INDEXED: return talmirex_indexed_surface(&surface, pixels.data(), kind.width, kind.height, stride, 15);
        case TALMIREX_SURFACE_BIT_ROWS: return talmirex_bit_row_surface(&surface, pixels.data(), kind.width, kind.height, stride, 15);
        case TALMIREX_SURFACE_BIT_PAGES: return talmirex_bit_page_surface(&surface, pixels.data(), kind.width, kind.height, stride, 15);
        case TALMIREX_SURFACE_RGB565:
            return talmirex_rgb565_surface(&surface, pixels.data(), kind.width, kind.height, stride, palette.data(), palette.size(), 15);
        case TALMIREX_SURFACE_RGB565_SWAPPED:
            return talmirex_rgb565_swapped_surface(&surface, pixels.data(), kind.width, kind.height, stride, palette.data(),
                                                   palette.size(), 15);
        default:
            return talmirex_rgba8888_surface(&surface, pixels.data(), kind.width, kind.height, stride, palette.data(),
                                             palette.size(), 15);
    }
}

// A function-local static lives until the program ends, so a C++ surface that refers to this
// palette can't be left with a dead one.
const Palette& CxxPalette() {
    static const Palette palette(ScreenDefaultPalette);
    return palette;
}

// Calls draw(surface) with the C++ surface of the case over `pixels`, its clip set.
template <class Draw>
void WithCxxSurface(const KindCase& kind, std::vector<std::uint8_t>& pixels, const Rect& clip, Draw&& draw) {
    // The same sum as in MakeCSurface. Both sides must agree on the stride, or equal drawing would
    // still land on different bytes.
    const int stride = MinimumStrideOf(kind.kind, kind.width) + kind.padding;
    // Each kind is a C++ type of its own, so this generic lambda turns the kind known at run time
    // into a type known at compile time. The draw callable must therefore accept every one of the
    // six types, which the callers do with an auto& parameter. The surface is taken by value and
    // clipped before draw sees it.
    auto drawOn = [&](auto surface) {
        surface.SetClip(clip);
        draw(surface);
    };
    void* const memory = pixels.data();
    // Each branch returns the void result of drawOn, which ends the function without a break. The
    // surface is a temporary of that call, so draw must not keep a reference to it.
    switch (kind.kind) {
        case TALMIREX_SURFACE_INDEXED: return drawOn(IndexedSurface(memory, kind.width, kind.height, stride, 15));
        case TALMIREX_SURFACE_BIT_ROWS: return drawOn(BitRowSurface(memory, kind.width, kind.height, stride, 15));
        case TALMIREX_SURFACE_BIT_PAGES: return drawOn(BitPageSurface(memory, kind.width, kind.height, stride, 15));
        case TALMIREX_SURFACE_RGB565: return drawOn(Rgb565Surface(memory, kind.width, kind.height, stride, CxxPalette()));
        case TALMIREX_SURFACE_RGB565_SWAPPED:
            return drawOn(Rgb565SwappedSurface(memory, kind.width, kind.height, stride, CxxPalette()));
        default: return drawOn(Rgba8888Surface(memory, kind.width, kind.height, stride, CxxPalette()));
    }
}

// Memory for the case with colours 0 to 15 on its pixels, the same on both
// sides, so that the read-modify-write codes find colours to change.
std::vector<std::uint8_t> PatternedMemory(const KindCase& kind) {
    const int stride = MinimumStrideOf(kind.kind, kind.width) + kind.padding;
    // Value-initialised to 0, so the padding bytes, which the pixel loop below does not address,
    // start equal on both sides as well.
    std::vector<std::uint8_t> memory(static_cast<std::size_t>(stride) * static_cast<std::size_t>(MemoryRowsOf(kind.kind, kind.height)));
    // The pattern is written through the C++ surface for both sides, so a difference found later
    // comes from the call under test and not from two ways of preparing memory. The clip has to
    // cover the whole surface, or pixels outside it would keep 0.
    WithCxxSurface(kind, memory, {0, 0, kind.width, kind.height}, [&](auto& surface) {
        for (int y = 0; y < kind.height; ++y) {
            for (int x = 0; x < kind.width; ++x) {
                // As 3 and 16 have no common factor, any 16 neighbouring pixels of a row get all
                // 16 colours. Pixel (5, 2), for example, gets (15 + 2) % 16 = 1. The casts lose
                // nothing, as the largest coordinate in the cases is 639.
                surface.PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>((3 * x + y) % 16));
            }
        }
    });
    return memory;
}

// One text to draw with all its arguments. The numbers are plain ints as the C call takes them;
// they must fit 16 bits, because the C++ side casts them to std::int16_t while the C side refuses
// what does not fit.
struct DrawCase {
    const char* name;
    int rows;
    bool latin1;
    // A std::string and not a char pointer, so that a 00h inside the text keeps its place and the
    // length goes along with it.
    std::string text;
    int x;
    int y;
    int code;
    int spacing;
    // Right and bottom are the first column and row outside the clip, so {10, 9, 50, 20} leaves
    // columns 10 to 49 and rows 9 to 19.
    Rect clip;  // empty: the whole surface
};

void PrintTo(const DrawCase& draw, std::ostream* out) { *out << draw.name; }

const std::vector<DrawCase>& DrawCases() {
    // Two literals need care when they are edited. In the first Latin-1 text the string is split
    // after \xdf, because the "e" that follows would be read as one more hex digit. The text with
    // an embedded zero passes its length 3, because the constructor without a length would stop
    // after "a".
    static const std::vector<DrawCase> cases{
        {"Plain16", 16, false, "Hello, world", 3, 5, 15, 1, {}},
        {"Gradient24", 24, false, "Gradient", 0, 2, 7002, 1, {}},
        {"Lower8", 8, false, "Lower @ 8", 2, 10, 256, 0, {}},
        {"Raise12", 12, false, "Raise 12", 4, 3, 257, 2, {}},
        {"Lower4Latin1", 16, true, "Gr\xfc\xdf" "e \x80", 1, 1, 258, 1, {}},
        {"Raise4", 12, false, "Raise4", 1, 20, 259, 1, {}},
        {"FallingGradientLatin1", 24, true, "\xc5ngstr\xf6m", -7, 4, 2012, -1, {}},
        {"AcrossTheEdges", 16, false, "Cut at the edges of the surface", -5, -6, 12, 3, {}},
        {"InsideAClip", 16, false, "Clipped", 0, 8, 9, 1, {10, 9, 50, 20}},
        {"NoPixelCode", 16, false, "Nothing", 2, 2, 999, 1, {}},
        // The pen wraps around in 16 bits twice and comes back onto the surface.
        {"EmbeddedZeroAndWrap", 8, false, std::string("a\0b", 3), 10, 4, 15, 32767, {}},
    };
    return cases;
}

const std::vector<KindCase>& KindCases() {
    // Neither 97 nor 37 is a multiple of 8: 97 = 12 * 8 + 1 and 37 = 4 * 8 + 5. The last byte of
    // each bit row and the last bit page are thus partly used, which brings the edges inside a
    // byte into every bit case.
    static const std::vector<KindCase> cases{
        {"Indexed", TALMIREX_SURFACE_INDEXED, 97, 37, 3},
        // The stride of the screen, where the drawing core stores the fonts' glyphs by their text programs.
        {"IndexedScreenStride", TALMIREX_SURFACE_INDEXED, 640, 40, 0},
        {"BitRows", TALMIREX_SURFACE_BIT_ROWS, 97, 37, 1},
        {"BitPages", TALMIREX_SURFACE_BIT_PAGES, 97, 37, 2},
        {"Rgb565", TALMIREX_SURFACE_RGB565, 97, 37, 2},
        {"Rgb565Swapped", TALMIREX_SURFACE_RGB565_SWAPPED, 97, 37, 0},
        {"Rgba8888", TALMIREX_SURFACE_RGBA8888, 97, 37, 4},
    };
    return cases;
}

// The parameter pairs a surface kind with a text. The 7 kinds and 11 texts make 77 pairs, and both
// tests below run on each of them.
class OnEverySurface : public ::testing::TestWithParam<std::tuple<KindCase, DrawCase>> {};

TEST_P(OnEverySurface, DrawTextLeavesTheBytesOfTheCxxCall) {
    // References rather than structured bindings: the lambdas below capture
    // them, which clang++ before 16 refuses for structured bindings.
    const KindCase& kind = std::get<0>(GetParam());
    // GetParam returns a reference to a parameter that outlives the test body, so holding
    // references into it is enough and no copy is made.
    const DrawCase& draw = std::get<1>(GetParam());
    std::vector<std::uint8_t> cPixels = PatternedMemory(kind);
    // Copied before anything is drawn, so both sides start from identical bytes. Codes that work
    // from the colour already there would otherwise differ for a reason outside the calls.
    std::vector<std::uint8_t> cxxPixels = cPixels;
    talmirex_surface surface;
    // The surface is uninitialised until this call fills it in, so the test has to stop here when
    // the call is refused.
    ASSERT_EQ(MakeCSurface(kind, cPixels, surface), TALMIREX_OK);
    const Rect whole{0, 0, kind.width, kind.height};
    // A case without a clip of its own has an empty one. Passing that on would hide all drawing,
    // so it is replaced by the full surface.
    const Rect clip = draw.clip.Empty() ? whole : draw.clip;
    ASSERT_EQ(talmirex_set_clip(&surface, {clip.left, clip.top, clip.right, clip.bottom}), TALMIREX_OK);

    // The length is passed beside the pointer, so the embedded zero of one case counts as a
    // character like any other. On the C++ side TextString gets the whole std::string for the same
    // reason.
    ASSERT_EQ(talmirex_draw_text(CFont(draw.rows, draw.latin1), &surface, draw.text.data(), draw.text.size(), draw.x,
                                 draw.y, draw.code, draw.spacing),
              TALMIREX_OK);
    // The casts are needed because the C++ call takes 16-bit numbers. Each value in DrawCases
    // fits, so both calls see the same numbers.
    WithCxxSurface(kind, cxxPixels, clip, [&](auto& cxxSurface) {
        DrawTextWith(CxxFont(draw.rows, draw.latin1), TextString(draw.text), static_cast<std::int16_t>(draw.x),
                     static_cast<std::int16_t>(draw.y), static_cast<ColourCode>(draw.code),
                     static_cast<std::int16_t>(draw.spacing), cxxSurface);
    });
    // Compares the whole buffers, stride padding included, so a write outside a row's pixels fails
    // the test as a wrong pixel does.
    EXPECT_EQ(cPixels, cxxPixels);
    // Pixels of 0 and 1 never pass the test of 258 (p >= 4).
    const bool bits = kind.kind == TALMIREX_SURFACE_BIT_ROWS || kind.kind == TALMIREX_SURFACE_BIT_PAGES;
    // Guards against a case that passes because neither side drew anything. The pattern is built
    // afresh, as both buffers have been drawn on by now. Code 999 is left out because it draws no
    // pixels.
    if (draw.code != 999 && !(bits && draw.code == 258)) {
        EXPECT_NE(cPixels, PatternedMemory(kind)) << "the case draws nothing";
    }
}

TEST_P(OnEverySurface, DrawTextBlockLeavesTheBytesOfTheCxxCall) {
    const KindCase& kind = std::get<0>(GetParam());
    const DrawCase& draw = std::get<1>(GetParam());
    // The text appears twice, with a tab and a CR LF pair between, so one block meets word
    // wrapping, tabs and a forced line end. std::string concatenation carries an embedded zero
    // along.
    const std::string text = draw.text + " and more words\tto\r\nwrap: " + draw.text;
    talmirex_text_block block;
    // Must come before the fields are set, because it fills in the whole block and the lines after
    // it change some of the defaults.
    ASSERT_EQ(talmirex_text_block_init(&block, draw.x, draw.y, 60), TALMIREX_OK);
    block.align = TALMIREX_ALIGN_CENTRE;
    block.spacing = draw.spacing;
    block.line_gap = 0;
    // With at most 3 lines allowed, a text that needs more has to be cut, so the cut is compared
    // as well.
    block.max_lines = 3;
    std::vector<std::uint8_t> cPixels = PatternedMemory(kind);
    std::vector<std::uint8_t> cxxPixels = cPixels;
    talmirex_surface surface;
    ASSERT_EQ(MakeCSurface(kind, cPixels, surface), TALMIREX_OK);
    // No clip is set on the C surface here, while the C++ one is clipped to the full surface. The
    // case therefore also shows that a newly made C surface is clipped to its own size.
    ASSERT_EQ(talmirex_draw_text_block(CFont(draw.rows, draw.latin1), &surface, text.data(), text.size(), &block, draw.code),
              TALMIREX_OK);
    // Positional initialisation: position, width, alignment, spacing, line gap and line limit, in
    // that order. The values must repeat what the C block was given above.
    TextBlock cxxBlock{static_cast<std::int16_t>(draw.x), static_cast<std::int16_t>(draw.y), 60, TextAlign::Centre,
                       static_cast<std::int16_t>(draw.spacing), 0, 3};
    WithCxxSurface(kind, cxxPixels, {0, 0, kind.width, kind.height}, [&](auto& cxxSurface) {
        DrawTextBlock(CxxFont(draw.rows, draw.latin1), text, cxxBlock, static_cast<ColourCode>(draw.code), cxxSurface);
    });
    EXPECT_EQ(cPixels, cxxPixels);
}

INSTANTIATE_TEST_SUITE_P(KindsAndTexts, OnEverySurface,
                         ::testing::Combine(::testing::ValuesIn(KindCases()), ::testing::ValuesIn(DrawCases())),
                         [](const ::testing::TestParamInfo<std::tuple<KindCase, DrawCase>>& instance) {
                             // Gives names such as "Indexed_Plain16", which can be picked with a
                             // test filter. GoogleTest needs them unique, so no two kinds and no
                             // two texts may share a name.
                             return std::string(std::get<0>(instance.param).name) + "_" + std::get<1>(instance.param).name;
                         });

// A pixel reads back as the colour number the read-modify-write codes see.
TEST(CSurfaces, GetPixelReadsTheColourNumberBackInsideTheClipOnly) {
    // 8 x 4 pixels of 4 bytes each, 128 in all, with a stride of 32.
    std::vector<std::uint8_t> rgba(4 * 8 * 4);
    talmirex_surface surface;
    ASSERT_EQ(talmirex_rgba8888_surface(&surface, rgba.data(), 8, 4, 32, talmirex_grey_ramp_colours, 16, 15), TALMIREX_OK);
    const talmirex_rgba grey9 = talmirex_grey_ramp_colours[9];
    // Writes the colour straight into memory and not through the library, at byte 4 * (8 * 2 + 5)
    // = 84, which is pixel (5, 2). The call below then has to find number 9 from the stored colour
    // alone.
    std::memcpy(&rgba[4 * (8 * 2 + 5)], &grey9, 4);
    // 99 can't be a number of a 16-colour palette, so the 9 expected below must have been written
    // by the call.
    unsigned colour = 99;
    ASSERT_EQ(talmirex_get_pixel(&surface, 5, 2, &colour), TALMIREX_OK);
    EXPECT_EQ(colour, 9u);
    // Right is exclusive, so column 5 is the first one outside. The read still succeeds there, and
    // it overwrites the earlier 9 with 0.
    ASSERT_EQ(talmirex_set_clip(&surface, {0, 0, 5, 4}), TALMIREX_OK);
    ASSERT_EQ(talmirex_get_pixel(&surface, 5, 2, &colour), TALMIREX_OK);
    EXPECT_EQ(colour, 0u);
    // The clip is kept within the surface.
    ASSERT_EQ(talmirex_set_clip(&surface, {-10, -10, 100, 100}), TALMIREX_OK);
    EXPECT_EQ(surface.clip.left, 0);
    EXPECT_EQ(surface.clip.right, 8);
    EXPECT_EQ(surface.clip.bottom, 4);
}

// ---- Measuring, layout, UTF-8 and checked tables give the C++ results ----

class EveryFont : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(EveryFont, MeasuresAsTheCxxCalls) {
    // Structured bindings do here, unlike in the tests above, because no lambda captures these
    // names.
    const auto [rows, latin1] = GetParam();
    const talmirex_font* font = CFont(rows, latin1);
    const GlyphTable& table = CxxFont(rows, latin1);
    ASSERT_NE(font, nullptr);

    talmirex_font_rows cRows{};
    ASSERT_EQ(talmirex_rows_of(font, &cRows), TALMIREX_OK);
    const FontRows cxxRows = RowsOf(table);
    EXPECT_EQ(cRows.first_row, cxxRows.firstRow);
    EXPECT_EQ(cRows.last_row, cxxRows.lastRow);
    EXPECT_EQ(cRows.baseline_row, cxxRows.baselineRow);

    // Holds bytes past 127. Both character sets run this text, so the fonts without Latin-1 must
    // agree with the C++ result on them too.
    const std::string text = "Measure me: \xe9t\xe9 \x85";
    // Covers a negative spacing, which moves glyphs closer together, and zero as well as the usual
    // positive ones.
    for (const int spacing : {-3, 0, 1, 4}) {
        int advance = 0;
        ASSERT_EQ(talmirex_pen_advance(font, text.data(), text.size(), spacing, &advance), TALMIREX_OK);
        EXPECT_EQ(advance, PenAdvance(table, text, static_cast<std::int16_t>(spacing)));
        ASSERT_EQ(talmirex_glyph_advance(font, 'W', spacing, &advance), TALMIREX_OK);
        EXPECT_EQ(advance, GlyphAdvance(table, 'W', static_cast<std::int16_t>(spacing)));
        talmirex_rect box{};
        // The start 7, -3 has two different numbers, neither of them 0, so swapped or dropped
        // coordinates would change the box.
        ASSERT_EQ(talmirex_ink_box(font, text.data(), text.size(), 7, -3, spacing, &box), TALMIREX_OK);
        // Right and left here come from the C++ call with the same start, and the C box is rebuilt
        // as a Rect below because the C struct has no comparison of its own.
        const Rect cxxBox = InkBox(table, text, 7, -3, static_cast<std::int16_t>(spacing));
        EXPECT_EQ((Rect{box.left, box.top, box.right, box.bottom}), cxxBox);
    }
}

TEST_P(EveryFont, LaysTextBlocksOutAsTheCxxCalls) {
    const auto [rows, latin1] = GetParam();
    // Gathers what changes a layout: leading spaces, a long word without a break, a bare line
    // feed, a CR LF pair and a tab at the start of a line.
    const std::string text = "  Indented words that wrap, a verylongwordthatbreaks\nand a second paragraph\r\n\tthat ends";
    for (const int align : {TALMIREX_ALIGN_LEFT, TALMIREX_ALIGN_CENTRE, TALMIREX_ALIGN_RIGHT}) {
        talmirex_text_block block;
        ASSERT_EQ(talmirex_text_block_init(&block, 5, 9, 70), TALMIREX_OK);
        block.align = align;
        block.max_lines = 5;
        // The cast relies on the C alignment constants having the same numbers as the C++ enum, so
        // a change in either order fails here. Spacing 1 and DefaultLineGap are not set on the C
        // block, which makes this a check of the defaults that its init call leaves.
        const TextBlock cxxBlock{5, 9, 70, static_cast<TextAlign>(align), 1, DefaultLineGap, 5};

        // Room for 8 lines where the block allows 5, so the status can't be about the buffer size.
        std::array<talmirex_text_line, 8> lines{};
        std::size_t count = 0;
        ASSERT_EQ(talmirex_lay_out_text_block(CFont(rows, latin1), text.data(), text.size(), &block, lines.data(),
                                              lines.size(), &count),
                  TALMIREX_OK);
        std::array<TextLine, 8> cxxLines{};
        // An ASSERT and not an EXPECT, because the loop below compares line by line and makes
        // sense only for equal counts.
        ASSERT_EQ(count, LayOutTextBlockInto(CxxFont(rows, latin1), text, cxxBlock, cxxLines));
        for (std::size_t i = 0; i < count; ++i) {
            // The C line is rebuilt as a TextLine to use that type's comparison. The elided flag
            // is an int in C, so any value but 0 counts as true.
            EXPECT_EQ((TextLine{lines[i].start, lines[i].end, static_cast<std::int16_t>(lines[i].x),
                                static_cast<std::int16_t>(lines[i].y), lines[i].width, lines[i].elided != 0}),
                      cxxLines[i])
                << "line " << i;
        }

        // Measuring and the ink box go over the same text and block without a lines buffer, and
        // both are held against their own C++ calls.
        talmirex_text_block_size size{};
        ASSERT_EQ(talmirex_measure_text_block(CFont(rows, latin1), text.data(), text.size(), &block, &size), TALMIREX_OK);
        EXPECT_EQ((TextBlockSize{size.lines, size.width, size.height}), MeasureTextBlock(CxxFont(rows, latin1), text, cxxBlock));
        talmirex_rect box{};
        ASSERT_EQ(talmirex_text_block_ink_box(CFont(rows, latin1), text.data(), text.size(), &block, &box), TALMIREX_OK);
        EXPECT_EQ((Rect{box.left, box.top, box.right, box.bottom}), TextBlockInkBox(CxxFont(rows, latin1), text, cxxBlock));
    }
}

// Four sizes in two character sets, so each test runs on 8 fonts.
INSTANTIATE_TEST_SUITE_P(Fonts, EveryFont, ::testing::Combine(::testing::Values(8, 12, 16, 24), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& instance) {
                             // Gives "12" for the plain font and "12Latin1" for the other, which
                             // keeps the 8 names apart.
                             return std::to_string(std::get<0>(instance.param)) +
                                    (std::get<1>(instance.param) ? "Latin1" : "");
                         });

// The C text is a length, not a terminator: a text past 255 bytes, and one
// with a lone 00h, go through the text-block calls whole.
TEST(CTextBlocks, TakeTextsOfAnyLengthAndSayWhenTheLinesDoNotFit) {
    // 602 bytes. The second part needs its length of 2, because a plain literal would end at the
    // 00h and add nothing.
    const std::string text = std::string(600, 'x') + std::string("\0y", 2);
    talmirex_text_block block;
    ASSERT_EQ(talmirex_text_block_init(&block, 0, 0, 100), TALMIREX_OK);
    std::size_t count = 0;
    // A null buffer with capacity 0 asks how many lines there are. The status says that they did
    // not fit, and the count is filled in all the same.
    ASSERT_EQ(talmirex_lay_out_text_block(talmirex_font_of_rows(8), text.data(), text.size(), &block, nullptr, 0, &count),
              TALMIREX_ERROR_BUFFER_TOO_SMALL);
    // The C++ block leaves out its later members, so their defaults have to match those of
    // talmirex_text_block_init for the counts to agree.
    const std::size_t cxxCount = LayOutTextBlockInto(Font8, text, TextBlock{0, 0, 100}, {});
    EXPECT_EQ(count, cxxCount);
    // Makes sure that the next call, with room for 2 lines, leaves some over.
    ASSERT_GT(count, 3u);

    // Only the lines that fit are written; the one after them is not touched.
    std::array<talmirex_text_line, 3> lines{};
    // A marker that no line of this text can have as its start, as the text has 602 bytes.
    lines[2].start = 12345;
    // The capacity of 2 is smaller than the array of 3, so the third element stands for memory the
    // call must leave alone.
    ASSERT_EQ(talmirex_lay_out_text_block(talmirex_font_of_rows(8), text.data(), text.size(), &block, lines.data(), 2, &count),
              TALMIREX_ERROR_BUFFER_TOO_SMALL);
    // The count is again that of the whole layout and not the 2 lines written, so a caller can
    // size a buffer from it after a short call.
    EXPECT_EQ(count, cxxCount);
    // The text is one unbroken run of "x", so it is split inside a word and no space is dropped
    // between the lines.
    EXPECT_EQ(lines[1].start, lines[0].end);
    EXPECT_EQ(lines[2].start, 12345u);
}

TEST(CUtf8, GivesTheBytesAndCountsOfTheCxxCallAndNeverReadsPastTheLength) {
    // Held in memory of exactly the text's length, so a read past it is
    // caught by AddressSanitizer; the text ends in a sequence cut short.
    const std::string_view source = "A\xc3\xa9\xe2\x82\xac \xf0\x9f\x98\x80 \xed\xa0\x80 \xc3";
    const std::vector<char> utf8(source.begin(), source.end());
    // As long as the text, 17 bytes, which is enough since a character of several bytes becomes a
    // single font byte: C3h A9h gives E9h, for example.
    std::vector<unsigned char> bytes(utf8.size());
    talmirex_utf8_result result{};
    ASSERT_EQ(talmirex_font_bytes_from_utf8(utf8.data(), utf8.size(), bytes.data(), bytes.size(), &result), TALMIREX_OK);
    std::vector<std::uint8_t> cxxBytes(utf8.size());
    const FontBytesFromUtf8Result cxx = FontBytesFromUtf8(source, cxxBytes);
    EXPECT_EQ(result.written, cxx.written);
    EXPECT_EQ(result.read, cxx.read);
    EXPECT_EQ(result.replaced, cxx.replaced);
    EXPECT_EQ(result.malformed, cxx.malformed);
    EXPECT_EQ(result.first_malformed, cxx.firstMalformed);
    // Compares just the bytes written. Those after them are not part of the result, whatever the
    // two calls leave there.
    EXPECT_TRUE(std::equal(cxxBytes.begin(), cxxBytes.begin() + static_cast<std::ptrdiff_t>(cxx.written), bytes.begin()));

    // A buffer that ends first: what fits, and how far the text was read.
    std::array<unsigned char, 3> shortBuffer{};
    // The three bytes take "A", then a character of 2 bytes and one of 3, so 1 + 2 + 3 = 6 bytes
    // are read. The first malformed sequence begins at byte 12 and is not reached, so the reused
    // result has to come back with its position cleared.
    ASSERT_EQ(talmirex_font_bytes_from_utf8(utf8.data(), utf8.size(), shortBuffer.data(), shortBuffer.size(), &result),
              TALMIREX_ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(result.written, 3u);
    EXPECT_EQ(result.read, 6u);
    EXPECT_EQ(result.first_malformed, TALMIREX_NO_POSITION);
    EXPECT_EQ((std::array<unsigned char, 3>{'A', 0xE9, 0x80}), shortBuffer);
}

// Two glyphs of a small font of our own: "A" a hollow 3 x 3 box on rows 13
// to 15, "B" a bar of 1 column and 4 rows in a cell of 2 columns.
const std::string BoxCode = "CNP1dad";
// Both codes live for the whole run. Glyph entries hold a pointer to the characters and no copy,
// so a table made from them stays usable only as long as these strings do.
const std::string BarCode = "BMP1dd";

TEST(CGlyphTables, ACheckedTableDrawsAsTheCxxOneWithAndWithoutItsDerivedForm) {
    // The C entry takes pointer and length separately, the C++ one takes the string; the
    // characters behind both are the same.
    const std::array<talmirex_glyph_entry, 2> entries{{{'A', BoxCode.data(), BoxCode.size()}, {'B', BarCode.data(), BarCode.size()}}};
    const std::array<GlyphEntry, 2> cxxEntries{{{'A', BoxCode}, {'B', BarCode}}};
    const GlyphTableCheck cxx = CheckGlyphTable(cxxEntries);
    ASSERT_TRUE(cxx.table) << Describe(cxx.problem);

    std::size_t words = 0;
    // The first of two steps: ask for the number of words, then allocate them and pass the memory
    // in the options. A null options pointer stands for the defaults.
    ASSERT_EQ(talmirex_ink_form_words(entries.data(), entries.size(), nullptr, &words), TALMIREX_OK);
    EXPECT_EQ(words, InkFormWords(cxxEntries));
    // With 0 words the two rounds of the loop below would test the same thing.
    ASSERT_GT(words, 0u);
    std::vector<std::uint16_t> form(words);
    for (const bool withForm : {false, true}) {
        talmirex_glyph_table_options options;
        // Fills in every option, so it has to run before the form is set. In the round without the
        // form the options stay as this call leaves them.
        ASSERT_EQ(talmirex_glyph_table_options_init(&options), TALMIREX_OK);
        if (withForm) {
            options.ink_form = form.data();
            options.ink_form_words = form.size();
        }
        // The caller provides the memory of the table, and the font pointer is good only while
        // this storage lives. Here it covers all drawing of one round.
        talmirex_glyph_table storage;
        const talmirex_font* font = nullptr;
        talmirex_glyph_problem problem{};
        ASSERT_EQ(talmirex_check_glyph_table(entries.data(), entries.size(), &options, &storage, &font, &problem), TALMIREX_OK);
        // On success the problem is filled in as well, with the fault that stands for none.
        EXPECT_EQ(problem.fault, TALMIREX_GLYPH_FAULT_NONE);
        talmirex_font_rows rows{};
        ASSERT_EQ(talmirex_rows_of(font, &rows), TALMIREX_OK);
        EXPECT_EQ(rows.baseline_row, cxx.table->BaselineRow());

        for (const int code : {15, 257, 1003}) {
            // Starts from colour 2 on every pixel, so a code that changes the colour already there
            // has something to work on. Width and stride are 640, the stride at which the core can
            // draw by the fonts' text programs.
            std::vector<std::uint8_t> cPixels(640 * 24, 2);
            std::vector<std::uint8_t> cxxPixels = cPixels;
            talmirex_surface surface;
            ASSERT_EQ(talmirex_indexed_surface(&surface, cPixels.data(), 640, 24, 640, 15), TALMIREX_OK);
            // "?" has no entry in the table, so what a missing character does is compared too. The
            // 5 counts the characters without the terminator.
            ASSERT_EQ(talmirex_draw_text(font, &surface, "ABBA?", 5, 3, 1, code, 1), TALMIREX_OK);
            DrawTextWith(*cxx.table, "ABBA?", 3, 1, static_cast<ColourCode>(code), 1,
                         IndexedSurface(cxxPixels.data(), 640, 24, 640));
            EXPECT_EQ(cPixels, cxxPixels) << "code " << code << (withForm ? " with" : " without") << " the form";
        }
    }
}

// The storage holds the entries it was made from: the caller's array may
// be overwritten and freed once the table is made (the codes stay). A
// refused table leaves the one already in the storage drawing as before.
TEST(CGlyphTables, DrawOnceTheirEntriesArrayIsGone) {
    // On the heap so that it can really be freed while the table is still in use.
    auto entries = std::make_unique<std::array<talmirex_glyph_entry, 2>>(std::array<talmirex_glyph_entry, 2>{
        {{'A', BoxCode.data(), BoxCode.size()}, {'B', BarCode.data(), BarCode.size()}}});
    talmirex_glyph_table storage;
    const talmirex_font* font = nullptr;
    // Options and problem are both null here, so a caller can leave out either when it has no need
    // of it.
    ASSERT_EQ(talmirex_check_glyph_table(entries->data(), entries->size(), nullptr, &storage, &font, nullptr), TALMIREX_OK);
    // Overwriting before freeing matters: freed memory often keeps its content for a while, so a
    // table still reading the array might draw correctly by chance. With the "AAA" entries in
    // place it would not.
    entries->fill({'B', "AAA", 3});
    entries.reset();
    const std::array<GlyphEntry, 2> cxxEntries{{{'A', BoxCode}, {'B', BarCode}}};
    const GlyphTableCheck cxx = CheckGlyphTable(cxxEntries);
    ASSERT_TRUE(cxx.table);
    // Gives each drawing its own fresh buffer, so the results can be compared as values and no
    // drawing sees the one before.
    const auto drawn = [](const auto& draw) {
        std::vector<std::uint8_t> pixels(640 * 24, 2);
        draw(pixels.data());
        return pixels;
    };
    const std::vector<std::uint8_t> expected = drawn([&](std::uint8_t* pixels) {
        DrawTextWith(*cxx.table, "ABBA?", 3, 1, 257, 1, IndexedSurface(pixels, 640, 24, 640));
    });
    const auto drawnByC = [&] {
        // The drawing sits in an inner lambda that returns nothing, because the ASSERT macros need
        // a void function to return from. It captures font by reference and so uses the same
        // pointer on each call.
        return drawn([&](std::uint8_t* pixels) {
            talmirex_surface surface;
            ASSERT_EQ(talmirex_indexed_surface(&surface, pixels, 640, 24, 640, 15), TALMIREX_OK);
            ASSERT_EQ(talmirex_draw_text(font, &surface, "ABBA?", 5, 3, 1, 257, 1), TALMIREX_OK);
        });
    };
    EXPECT_EQ(drawnByC(), expected);

    const std::array<talmirex_glyph_entry, 1> refused{{{'A', "AAA", 3}}};
    // A separate pointer, so the refused call has no access to font, and the drawing after it
    // still goes through the first table.
    const talmirex_font* refusedFont = nullptr;
    // Uses the same storage as the good table on purpose. The check has to finish before anything
    // is stored, or the last comparison would fail.
    ASSERT_EQ(talmirex_check_glyph_table(refused.data(), refused.size(), nullptr, &storage, &refusedFont, nullptr),
              TALMIREX_ERROR_BAD_GLYPH_CODE);
    EXPECT_EQ(drawnByC(), expected);
}

struct RefusedTableCase {
    const char* name;
    // The characters are ints and the codes owned strings. The C entries built in the test point
    // into these strings.
    std::vector<std::pair<int, std::string>> entries;
    int baseline;
    // In the order fault, position, character, entry. Position counts bytes from 1 and is 0 when
    // no single byte is at fault; character is -1 when the problem belongs to no character.
    talmirex_glyph_problem problem;
    const char* description;
};

void PrintTo(const RefusedTableCase& refused, std::ostream* out) { *out << refused.name; }

class RefusedTables : public ::testing::TestWithParam<RefusedTableCase> {};

TEST_P(RefusedTables, GiveTheFirstProblemAndNoFont) {
    const RefusedTableCase& refused = GetParam();
    std::vector<talmirex_glyph_entry> entries;
    // Binding by reference is needed: the entries keep code.data(), which would dangle at once if
    // code were a copy made for each turn of the loop.
    for (const auto& [character, code] : refused.entries) {
        entries.push_back({static_cast<unsigned char>(character), code.data(), code.size()});
    }
    talmirex_glyph_table_options options;
    ASSERT_EQ(talmirex_glyph_table_options_init(&options), TALMIREX_OK);
    options.baseline_row = refused.baseline;
    talmirex_glyph_table storage;
    // Any valid font serves as the starting value. With null there, a call that stored null on
    // refusal would go unnoticed.
    const talmirex_font* const untouched = talmirex_font_of_rows(8);
    const talmirex_font* font = untouched;
    talmirex_glyph_problem problem{};
    EXPECT_EQ(talmirex_check_glyph_table(entries.data(), entries.size(), &options, &storage, &font, &problem),
              TALMIREX_ERROR_BAD_GLYPH_CODE);
    EXPECT_EQ(font, untouched);
    // Compared field by field, as C structs have no comparison and a failure then names the field
    // that is wrong.
    EXPECT_EQ(problem.fault, refused.problem.fault);
    EXPECT_EQ(problem.position, refused.problem.position);
    EXPECT_EQ(problem.character, refused.problem.character);
    EXPECT_EQ(problem.entry, refused.problem.entry);
    std::array<char, 160> text{};
    ASSERT_EQ(talmirex_describe_glyph_problem(&problem, text.data(), text.size()), TALMIREX_OK);
    EXPECT_STREQ(text.data(), refused.description);
    // Asking for the size of a refused table is not an error: the call succeeds and gives 0 words,
    // which replaces the 99.
    std::size_t words = 99;
    ASSERT_EQ(talmirex_ink_form_words(entries.data(), entries.size(), &options, &words), TALMIREX_OK);
    EXPECT_EQ(words, 0u);
}

// 300 entries: the first 256 bytes each once, then "A" again.
std::vector<std::pair<int, std::string>> EveryByteThenASecondA() {
    std::vector<std::pair<int, std::string>> entries;
    // All byte values are used up here, so the first repeated one is the "A" at index 256, the
    // entry the expected problem names. A table that kept entry numbers in 8 bits would report 0.
    for (int byte = 0; byte < 256; ++byte) entries.emplace_back(byte, BarCode);
    for (int i = 0; i < 44; ++i) entries.emplace_back('A', BarCode);
    return entries;
}

// Most cases follow from their code. "CNMAB" is at fault in byte 3, its bottom row, and stands
// second, so the entry is 1. "BMP" has 3 bytes, so the position is 4, the first one missing. The
// baseline 191 is one past the last row allowed, and as it belongs to the table, no character is
// named.
INSTANTIATE_TEST_SUITE_P(
    Problems, RefusedTables,
    ::testing::Values(
        RefusedTableCase{"BottomAboveTop", {{'B', BarCode}, {'A', "CNMAB"}}, TALMIREX_BASELINE_FROM_ENTRIES,
                         {TALMIREX_GLYPH_FAULT_BOTTOM_ABOVE_TOP, 3, 'A', 1},
                         "glyph 41h (\"A\"), byte 3: the bottom row is above the top row"},
        RefusedTableCase{"TooShort", {{'x', "BMP"}}, TALMIREX_BASELINE_FROM_ENTRIES, {TALMIREX_GLYPH_FAULT_TOO_SHORT, 4, 'x', 0},
                         "glyph 78h (\"x\"), byte 4: a glyph code needs at least 5 bytes: width, top row, bottom row, start state and a run"},
        RefusedTableCase{"RunsPastTheCell", {{' ', "BMP1z"}}, TALMIREX_BASELINE_FROM_ENTRIES,
                         {TALMIREX_GLYPH_FAULT_RUNS_PAST_CELL, 5, ' ', 0},
                         "glyph 20h, byte 5: the runs go past the last cell of the glyph"},
        RefusedTableCase{"ASecondEntryAmongMany", EveryByteThenASecondA(), TALMIREX_BASELINE_FROM_ENTRIES,
                         {TALMIREX_GLYPH_FAULT_SECOND_ENTRY, 0, 'A', 256},
                         "glyph 41h (\"A\"): the character already has a glyph code"},
        RefusedTableCase{"BaselineOutOfRange", {{'B', BarCode}}, 191, {TALMIREX_GLYPH_FAULT_BASELINE_OUT_OF_RANGE, 0, -1, 0},
                         "the baseline row is outside rows 0 to 190, the rows a glyph code can name"}),
    [](const ::testing::TestParamInfo<RefusedTableCase>& instance) { return std::string(instance.param.name); });

// ---- Font files -----------------------------------------------------------

fs::path ExportedBdf(int rows) {
    // The row count is part of the file name, so exports of different sizes do not overwrite each
    // other.
    const fs::path bdf = testing::TestFolder() / ("c-font" + std::to_string(rows) + ".bdf");
    const testing::ProgramResult run = testing::RunProgram(
        TALMIREX_RENDER_PATH, testing::Args({"--bdf", std::to_string(rows), "--output", bdf.string()}));
    // EXPECT and not ASSERT, because the function returns a value. After a failed export the path
    // is still returned, and the test goes on to the loading calls, with the program's output
    // already in the log.
    EXPECT_TRUE(run.exited && run.exitCode == 0) << testing::Describe(run) << run.err;
    return bdf;
}

// The font makes a round trip: the render program exports it as BDF, and it is loaded once by C++
// and twice by C. All three must have the same sizes and draw the same pixels.
TEST(CFontFiles, ALoadedFontDrawsAsTheCxxLoadedFontFromAFileAndFromItsBytes) {
    const fs::path bdf = ExportedBdf(12);
    const fontfile::LoadedFont cxx = fontfile::LoadFontFile(bdf.string());
    const std::string bytes = testing::ReadFile(bdf);

    std::array<char, 64> message{};
    talmirex_loaded_font* fromFile = nullptr;
    // The pixel size is 0 here and 12 in the call on bytes, and the loop below expects the same
    // font from both. The message is printed when the call fails.
    ASSERT_EQ(talmirex_load_font_file(bdf.c_str(), 0, &fromFile, message.data(), message.size()), TALMIREX_OK) << message.data();
    talmirex_loaded_font* fromBytes = nullptr;
    ASSERT_EQ(talmirex_load_font_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), "in memory", 12,
                                       &fromBytes, message.data(), message.size()),
              TALMIREX_OK)
        << message.data();
    // Both ways of loading pass through the same checks, each against the one C++ font.
    for (const talmirex_loaded_font* loaded : {fromFile, fromBytes}) {
        int pixelSize = 0;
        int baseline = 0;
        ASSERT_EQ(talmirex_loaded_font_sizes(loaded, &pixelSize, &baseline), TALMIREX_OK);
        EXPECT_EQ(pixelSize, cxx.PixelSize());
        EXPECT_EQ(baseline, cxx.BaselineRow());
        const talmirex_font* font = nullptr;
        // The table belongs to the loaded font, so it is used up inside the loop, before the
        // loaded fonts are freed.
        ASSERT_EQ(talmirex_loaded_font_table(loaded, &font), TALMIREX_OK);
        std::vector<std::uint8_t> cPixels(200 * 20);
        std::vector<std::uint8_t> cxxPixels = cPixels;
        talmirex_surface surface;
        ASSERT_EQ(talmirex_indexed_surface(&surface, cPixels.data(), 200, 20, 200, 15), TALMIREX_OK);
        ASSERT_EQ(talmirex_draw_text(font, &surface, "Font files!", 11, 2, 3, 8015, 0), TALMIREX_OK);
        DrawTextWith(cxx.Table(), "Font files!", 2, 3, 8015, 0, IndexedSurface(cxxPixels.data(), 200, 20, 200));
        EXPECT_EQ(cPixels, cxxPixels);
        // Fails when every pixel is still 0, which would mean that both sides agreed by drawing
        // nothing.
        EXPECT_NE(std::count(cPixels.begin(), cPixels.end(), 0), static_cast<std::ptrdiff_t>(cPixels.size()));
    }
    // Each loaded font is the caller's to free, once. Null is accepted and gives OK, as free does
    // in C.
    EXPECT_EQ(talmirex_free_loaded_font(fromFile), TALMIREX_OK);
    EXPECT_EQ(talmirex_free_loaded_font(fromBytes), TALMIREX_OK);
    EXPECT_EQ(talmirex_free_loaded_font(nullptr), TALMIREX_OK);
}

TEST(CFontFiles, WhatCannotBeReadGivesItsStatusAndTheMessageCutToTheBuffer) {
    const std::string missing = (testing::TestFolder() / "no-such-font.bdf").string();
    talmirex_loaded_font* loaded = nullptr;
    std::array<char, 200> message{};
    ASSERT_EQ(talmirex_load_font_file(missing.c_str(), 0, &loaded, message.data(), message.size()), TALMIREX_ERROR_FONT_FILE);
    EXPECT_EQ(loaded, nullptr);
    // The message has to name the file and, in the next check, the system's reason, so a user can
    // tell a wrong path from a broken font.
    EXPECT_NE(std::string(message.data()).find("no-such-font.bdf"), std::string::npos) << message.data();
    EXPECT_NE(std::string(message.data()).find("No such file or directory"), std::string::npos) << message.data();

    // Cut to 8 bytes, the last of them 00h; the bytes past the size untouched.
    std::array<char, 12> small{};
    // The marker fills all 12 bytes, while the call is told of 8. The last 4 show whether it kept
    // to the size it was given.
    small.fill('#');
    ASSERT_EQ(talmirex_load_font_file(missing.c_str(), 0, &loaded, small.data(), 8), TALMIREX_ERROR_FONT_FILE);
    // 7 characters and the closing 00h make up the 8 bytes.
    EXPECT_EQ(std::strlen(small.data()), 7u);
    EXPECT_EQ(std::string(small.data() + 8, 4), "####");

    const std::vector<unsigned char> garbage(100, 0x5A);
    // For bytes in memory the name passed in takes the place of a path, and the message must carry
    // it.
    ASSERT_EQ(talmirex_load_font_bytes(garbage.data(), garbage.size(), "garbage.bdf", 0, &loaded, message.data(), message.size()),
              TALMIREX_ERROR_FONT_FILE);
    EXPECT_NE(std::string(message.data()).find("garbage.bdf"), std::string::npos) << message.data();
    EXPECT_EQ(loaded, nullptr);
}

// ---- Every kind of bad argument ---------------------------------------------

struct StatusCase {
    const char* name;
    // Nearly always a status. The exception is the first case, whose lambda returns the truth of a
    // comparison and so expects 1.
    int expected;
    // Runs inside the test body and not when the case is listed, so each call has fresh local
    // memory.
    std::function<int()> call;
};

void PrintTo(const StatusCase& status, std::ostream* out) { *out << status.name; }

// A guarded buffer: the surface's memory of 8 x 8 bytes between two guard
// areas, to see that a refused call writes nothing.
struct Guarded {
    static constexpr std::size_t GuardBytes = 64;
    // 384 bytes: a guard of 64, the 64 of the surface, then 256 more behind it. The larger rear
    // part catches writes that run past the end with a wrong stride or row count.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(2 * GuardBytes + 64 * 4, 0xA5);
    // Points into this object's vector. A surface made from it must not be used after the object
    // is gone or its vector replaced.
    std::uint8_t* Pixels() { return bytes.data() + GuardBytes; }
    // Covers the surface's own bytes as well, as a refused call may not draw even inside them.
    bool Untouched() const { return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xA5; }); }
    bool GuardsUntouched() const {
        const auto unchanged = [](std::uint8_t b) { return b == 0xA5; };
        // Skips just bytes 64 to 127, the surface itself, where a successful call may write.
        return std::all_of(bytes.begin(), bytes.begin() + GuardBytes, unchanged) &&
               std::all_of(bytes.begin() + GuardBytes + 64, bytes.end(), unchanged);
    }
    // The status, or -1 where the call wrote what it should not have: past
    // the surface's 64 bytes, or anything at all when it was refused.
    int Checked(int status) const {
        // -1 is not among the statuses the cases expect, so a stray write fails the test even when
        // the call returned the right status.
        if (status == TALMIREX_OK) return GuardsUntouched() ? status : -1;
        return Untouched() ? status : -1;
    }
};

// Takes the memory by reference, because the surface that is returned points into it and the
// caller must keep both.
talmirex_surface IndexedOver(Guarded& memory) {
    talmirex_surface surface{};
    EXPECT_EQ(talmirex_indexed_surface(&surface, memory.Pixels(), 8, 8, 8, 15), TALMIREX_OK);
    return surface;
}

const talmirex_font* NotAFont() {
    // Correctly sized and aligned storage that no check has ever turned into a table. The pointer
    // isn't null, so the library has to recognise from the content that there is no font.
    static const talmirex_glyph_table zeroed{};
    return reinterpret_cast<const talmirex_font*>(&zeroed);
}

// At namespace scope, so the lambdas in the table of cases can use it and still capture nothing.
const talmirex_font* const Font16C = talmirex_font_of_rows(16);

// A C caller can write to the fields of a surface after it was made, so the drawing call has to
// check them again. The change is a plain function pointer, which a lambda without captures
// converts to.
int DrawOnHandMadeSurface(void (*change)(talmirex_surface&)) {
    Guarded memory;
    talmirex_surface surface = IndexedOver(memory);
    change(surface);
    // From (-3, -3) the 16-row glyphs cross all sides of the 8 x 8 surface, so a missed clip or
    // stride check would write into the guards.
    return memory.Checked(talmirex_draw_text(Font16C, &surface, "WWWWWWWW", 8, -3, -3, 15, 1));
}

// Draws on a good surface, so a refusal comes from the font, text or numbers that the case passes
// in.
int DrawText(const talmirex_font* font, const char* text, std::size_t length, int x, int y, int code, int spacing) {
    Guarded memory;
    talmirex_surface surface = IndexedOver(memory);
    return memory.Checked(talmirex_draw_text(font, &surface, text, length, x, y, code, spacing));
}

// One byte past 255, the longest text the drawing and measuring calls take.
const std::string LongText(256, 'W');
// One entry past the 256 a palette may have. The array really is that long, so the refusal is
// about the count.
const std::array<talmirex_rgba, 257> ManyColours{};

class Statuses : public ::testing::TestWithParam<StatusCase> {};

TEST_P(Statuses, AreTheOnesTheHeaderNames) {
    // On failure the text of the expected status is printed, which explains the bare numbers.
    EXPECT_EQ(GetParam().call(), GetParam().expected) << talmirex_status_text(GetParam().expected);
}

// Most cases sit just past a limit: 17 pixels need 3 bytes in a bit row and get 2, and 4 RGB565
// pixels need 8 and get 7. A negative stride counts by its size, so -8 from the last row of 8 is
// accepted and -7 for 8 bytes is not. ColourKindWithoutPalette also sets the width to 4, because 2
// * 4 = 8 fits the stride and leaves the missing palette as the one fault.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, Statuses,
    ::testing::Values(
        // Fonts.
        StatusCase{"FontOfRows10IsNull", 1, [] { return talmirex_font_of_rows(10) == nullptr && talmirex_latin1_font_of_rows(0) == nullptr; }},
        StatusCase{"NullFont", TALMIREX_ERROR_NULL_POINTER, [] { return DrawText(nullptr, "A", 1, 0, 0, 15, 1); }},
        StatusCase{"ZeroedTableStorageIsNoFont", TALMIREX_ERROR_BAD_FONT, [] { return DrawText(NotAFont(), "A", 1, 0, 0, 15, 1); }},
        StatusCase{"NoFontToMeasure", TALMIREX_ERROR_BAD_FONT, [] { int a; return talmirex_pen_advance(NotAFont(), "A", 1, 1, &a); }},
        // Surfaces as they are made.
        StatusCase{"NullSurface", TALMIREX_ERROR_NULL_POINTER, [] { std::uint8_t p[4]; return talmirex_indexed_surface(nullptr, p, 2, 2, 2, 15); }},
        StatusCase{"NullPixels", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_surface s; return talmirex_bit_row_surface(&s, nullptr, 8, 1, 1, 1); }},
        StatusCase{"NullPixelsOfAnEmptySurface", TALMIREX_OK, [] { talmirex_surface s; return talmirex_indexed_surface(&s, nullptr, 0, 5, 0, 15); }},
        StatusCase{"NegativeWidth", TALMIREX_ERROR_BAD_SIZE, [] { std::uint8_t p[4]; talmirex_surface s; return talmirex_indexed_surface(&s, p, -1, 2, 2, 15); }},
        StatusCase{"NegativeHeight", TALMIREX_ERROR_BAD_SIZE, [] { std::uint8_t p[4]; talmirex_surface s; return talmirex_bit_page_surface(&s, p, 2, -8, 2, 15); }},
        StatusCase{"IndexedStrideBelowWidth", TALMIREX_ERROR_STRIDE_TOO_SMALL, [] { std::uint8_t p[64]; talmirex_surface s; return talmirex_indexed_surface(&s, p, 8, 8, 7, 15); }},
        StatusCase{"BitRowStrideBelowItsBytes", TALMIREX_ERROR_STRIDE_TOO_SMALL, [] { std::uint8_t p[64]; talmirex_surface s; return talmirex_bit_row_surface(&s, p, 17, 8, 2, 1); }},
        StatusCase{"BitPageStrideBelowWidth", TALMIREX_ERROR_STRIDE_TOO_SMALL, [] { std::uint8_t p[64]; talmirex_surface s; return talmirex_bit_page_surface(&s, p, 9, 8, 8, 1); }},
        StatusCase{"Rgb565StrideBelowTwicePerPixel", TALMIREX_ERROR_STRIDE_TOO_SMALL, [] { std::uint8_t p[64]; talmirex_surface s; return talmirex_rgb565_surface(&s, p, 4, 4, 7, talmirex_grey_ramp_colours, 16, 15); }},
        StatusCase{"Rgb565SwappedNegativeStrideTooSmall", TALMIREX_ERROR_STRIDE_TOO_SMALL, [] { std::uint8_t p[64]; talmirex_surface s; return talmirex_rgb565_swapped_surface(&s, p + 48, 4, 4, -7, talmirex_grey_ramp_colours, 16, 15); }},
        StatusCase{"Rgba8888StrideBelowFourPerPixel", TALMIREX_ERROR_STRIDE_TOO_SMALL, [] { std::uint8_t p[64]; talmirex_surface s; return talmirex_rgba8888_surface(&s, p, 4, 4, 15, talmirex_grey_ramp_colours, 16, 15); }},
        StatusCase{"NegativeStrideOfARowIsFine", TALMIREX_OK, [] { std::uint8_t p[64]; talmirex_surface s; return talmirex_indexed_surface(&s, p + 56, 8, 8, -8, 15); }},
        StatusCase{"MaskOver255", TALMIREX_ERROR_OUT_OF_RANGE, [] { std::uint8_t p[4]; talmirex_surface s; return talmirex_indexed_surface(&s, p, 2, 2, 2, 256); }},
        StatusCase{"NullPalette", TALMIREX_ERROR_NULL_POINTER, [] { std::uint8_t p[16]; talmirex_surface s; return talmirex_rgba8888_surface(&s, p, 2, 2, 8, nullptr, 16, 15); }},
        StatusCase{"EmptyPalette", TALMIREX_ERROR_OUT_OF_RANGE, [] { std::uint8_t p[16]; talmirex_surface s; return talmirex_rgb565_surface(&s, p, 2, 2, 4, talmirex_grey_ramp_colours, 0, 15); }},
        StatusCase{"PaletteOver256", TALMIREX_ERROR_OUT_OF_RANGE, [] { std::uint8_t p[16]; talmirex_surface s; return talmirex_rgb565_surface(&s, p, 2, 2, 4, ManyColours.data(), ManyColours.size(), 255); }},
        // Surfaces changed by hand after they were made: refused, nothing written.
        StatusCase{"StrideShrunkByHand", TALMIREX_ERROR_STRIDE_TOO_SMALL, [] { return DrawOnHandMadeSurface([](talmirex_surface& s) { s.stride = 4; }); }},
        StatusCase{"PixelsNulledByHand", TALMIREX_ERROR_NULL_POINTER, [] { return DrawOnHandMadeSurface([](talmirex_surface& s) { s.pixels = nullptr; }); }},
        StatusCase{"UnknownKind", TALMIREX_ERROR_BAD_SURFACE_KIND, [] { return DrawOnHandMadeSurface([](talmirex_surface& s) { s.kind = 99; }); }},
        StatusCase{"ColourKindWithoutPalette", TALMIREX_ERROR_NULL_POINTER, [] { return DrawOnHandMadeSurface([](talmirex_surface& s) { s.kind = TALMIREX_SURFACE_RGB565; s.width = 4; }); }},
        StatusCase{"ClipPastTheSurfaceDrawsInsideItOnly", TALMIREX_OK, [] { return DrawOnHandMadeSurface([](talmirex_surface& s) { s.clip = {-100, -100, 100, 100}; }); }},
        // Texts and numbers.
        StatusCase{"NullTextWithALength", TALMIREX_ERROR_NULL_POINTER, [] { return DrawText(Font16C, nullptr, 3, 0, 0, 15, 1); }},
        StatusCase{"NullTextOfNoBytes", TALMIREX_OK, [] { return DrawText(Font16C, nullptr, 0, 0, 0, 15, 1); }},
        StatusCase{"TextOf256Bytes", TALMIREX_ERROR_TEXT_TOO_LONG, [] { return DrawText(Font16C, LongText.data(), LongText.size(), 0, 0, 15, 1); }},
        StatusCase{"MeasuringTextOf256Bytes", TALMIREX_ERROR_TEXT_TOO_LONG, [] { talmirex_rect b; return talmirex_ink_box(Font16C, LongText.data(), LongText.size(), 0, 0, 1, &b); }},
        StatusCase{"XPast16Bits", TALMIREX_ERROR_OUT_OF_RANGE, [] { return DrawText(Font16C, "A", 1, 32768, 0, 15, 1); }},
        StatusCase{"YBelow16Bits", TALMIREX_ERROR_OUT_OF_RANGE, [] { return DrawText(Font16C, "A", 1, 0, -32769, 15, 1); }},
        StatusCase{"ColourCodePast16Bits", TALMIREX_ERROR_OUT_OF_RANGE, [] { return DrawText(Font16C, "A", 1, 0, 0, 70000, 1); }},
        StatusCase{"SpacingPast16Bits", TALMIREX_ERROR_OUT_OF_RANGE, [] { int a; return talmirex_glyph_advance(Font16C, 'A', 40000, &a); }},
        StatusCase{"NullAdvance", TALMIREX_ERROR_NULL_POINTER, [] { return talmirex_pen_advance(Font16C, "A", 1, 1, nullptr); }},
        StatusCase{"NullRows", TALMIREX_ERROR_NULL_POINTER, [] { return talmirex_rows_of(Font16C, nullptr); }},
        StatusCase{"NullPixelOut", TALMIREX_ERROR_NULL_POINTER, [] { Guarded m; talmirex_surface s = IndexedOver(m); return talmirex_get_pixel(&s, 0, 0, nullptr); }},
        // Text blocks.
        StatusCase{"NullBlock", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_text_block_size z; return talmirex_measure_text_block(Font16C, "A", 1, nullptr, &z); }},
        StatusCase{"UnknownAlignment", TALMIREX_ERROR_OUT_OF_RANGE, [] { talmirex_text_block b; talmirex_text_block_init(&b, 0, 0, 50); b.align = 3; talmirex_text_block_size z; return talmirex_measure_text_block(Font16C, "A", 1, &b, &z); }},
        StatusCase{"LineGapPast16Bits", TALMIREX_ERROR_OUT_OF_RANGE, [] { talmirex_text_block b; talmirex_text_block_init(&b, 0, 0, 50); b.line_gap = 1 << 20; talmirex_rect r; return talmirex_text_block_ink_box(Font16C, "A", 1, &b, &r); }},
        StatusCase{"NoLinesBufferButACapacity", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_text_block b; talmirex_text_block_init(&b, 0, 0, 50); std::size_t n; return talmirex_lay_out_text_block(Font16C, "A", 1, &b, nullptr, 2, &n); }},
        StatusCase{"NoLineCount", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_text_block b; talmirex_text_block_init(&b, 0, 0, 50); talmirex_text_line l; return talmirex_lay_out_text_block(Font16C, "A", 1, &b, &l, 1, nullptr); }},
        StatusCase{"BlockOntoNullSurface", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_text_block b; talmirex_text_block_init(&b, 0, 0, 50); return talmirex_draw_text_block(Font16C, nullptr, "A", 1, &b, 15); }},
        // UTF-8.
        StatusCase{"Utf8WithoutResult", TALMIREX_ERROR_NULL_POINTER, [] { unsigned char b[4]; return talmirex_font_bytes_from_utf8("A", 1, b, 4, nullptr); }},
        StatusCase{"Utf8NullBufferWithACapacity", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_utf8_result r; return talmirex_font_bytes_from_utf8("A", 1, nullptr, 4, &r); }},
        StatusCase{"Utf8IntoNoBuffer", TALMIREX_ERROR_BUFFER_TOO_SMALL, [] { talmirex_utf8_result r; return talmirex_font_bytes_from_utf8("A", 1, nullptr, 0, &r); }},
        StatusCase{"Utf8OfNothing", TALMIREX_OK, [] { talmirex_utf8_result r; return talmirex_font_bytes_from_utf8(nullptr, 0, nullptr, 0, &r); }},
        // Glyph tables.
        StatusCase{"EntriesNullWithACount", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_glyph_table storage; const talmirex_font* f; return talmirex_check_glyph_table(nullptr, 2, nullptr, &storage, &f, nullptr); }},
        StatusCase{"EntryCodeNullWithALength", TALMIREX_ERROR_NULL_POINTER, [] { const talmirex_glyph_entry e{'A', nullptr, 5}; talmirex_glyph_table storage; const talmirex_font* f; return talmirex_check_glyph_table(&e, 1, nullptr, &storage, &f, nullptr); }},
        StatusCase{"NoTableStorage", TALMIREX_ERROR_NULL_POINTER, [] { const talmirex_font* f; return talmirex_check_glyph_table(nullptr, 0, nullptr, nullptr, &f, nullptr); }},
        StatusCase{"FormStorageNullWithWords", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_glyph_table_options o; talmirex_glyph_table_options_init(&o); o.ink_form_words = 10; std::size_t w; return talmirex_ink_form_words(nullptr, 0, &o, &w); }},
        StatusCase{"BadDefaultCode", TALMIREX_ERROR_BAD_GLYPH_CODE, [] { talmirex_glyph_table_options o; talmirex_glyph_table_options_init(&o); o.default_code = "@@@@@"; o.default_length = 5; talmirex_glyph_table storage; const talmirex_font* f; return talmirex_check_glyph_table(nullptr, 0, &o, &storage, &f, nullptr); }},
        StatusCase{"DescribeUnknownFault", TALMIREX_ERROR_OUT_OF_RANGE, [] { const talmirex_glyph_problem p{42, 0, -1, 0}; char b[8]; return talmirex_describe_glyph_problem(&p, b, sizeof b); }},
        StatusCase{"DescribeIntoTooSmallABuffer", TALMIREX_ERROR_BUFFER_TOO_SMALL, [] { const talmirex_glyph_problem p{TALMIREX_GLYPH_FAULT_TOO_LONG, 256, 'A', 0}; char b[8]; const int s = talmirex_describe_glyph_problem(&p, b, sizeof b); return std::string(b) == "glyph 4" ? s : -1; }},
        // Font files.
        StatusCase{"FontFileNullPath", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_loaded_font* l; return talmirex_load_font_file(nullptr, 0, &l, nullptr, 0); }},
        StatusCase{"FontFileNullHandle", TALMIREX_ERROR_NULL_POINTER, [] { return talmirex_load_font_file("x.bdf", 0, nullptr, nullptr, 0); }},
        StatusCase{"FontFileNullMessageWithASize", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_loaded_font* l; return talmirex_load_font_file("x.bdf", 0, &l, nullptr, 10); }},
        StatusCase{"FontFileNegativePixelSize", TALMIREX_ERROR_OUT_OF_RANGE, [] { talmirex_loaded_font* l; return talmirex_load_font_file("x.bdf", -12, &l, nullptr, 0); }},
        StatusCase{"FontBytesNullWithALength", TALMIREX_ERROR_NULL_POINTER, [] { talmirex_loaded_font* l; return talmirex_load_font_bytes(nullptr, 10, "x", 0, &l, nullptr, 0); }},
        StatusCase{"LoadedFontTableOfNull", TALMIREX_ERROR_NULL_POINTER, [] { const talmirex_font* f; return talmirex_loaded_font_table(nullptr, &f); }}),
    [](const ::testing::TestParamInfo<StatusCase>& instance) { return std::string(instance.param.name); });

// Every status has its own sentence.
TEST(CStatusTexts, NameEachStatus) {
    std::vector<std::string> seen;
    // Relies on the statuses being consecutive, with TALMIREX_ERROR_NO_MEMORY the last. One added
    // after it would not be visited until this bound is moved.
    for (int status = TALMIREX_OK; status <= TALMIREX_ERROR_NO_MEMORY; ++status) {
        const std::string text = talmirex_status_text(status);
        // Searches the texts seen so far, so two statuses that share a sentence fail at the second
        // of them.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), text), seen.end()) << status << ": " << text;
        EXPECT_NE(text, "unknown status") << status;
        seen.push_back(text);
    }
    // Outside the range of statuses the call still returns a readable text and no null pointer, so
    // its result can be printed without a test.
    EXPECT_STREQ(talmirex_status_text(-1), "unknown status");
    // The macro holds the project's version as a string, so the library's answer and the version
    // the test was compiled with can't drift apart.
    EXPECT_STREQ(talmirex_version(), TALMIREX_PROJECT_VERSION);
}

}  // namespace
}  // namespace talmirex
