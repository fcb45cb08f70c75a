// The fast path leaves exactly the pixels of the per-call path: on the
// emulated screen (DrawText8 .. DrawText24 against the same draw made pixel
// by pixel through PutPixel and GetPixel) and on indexed surfaces (against
// the same surface handed every ink pixel as a plain pixel target), for
// every font, every kind of colour code, spacing -5, -1, 0 and 3 (at -5
// glyphs overlap deeply: a pixel ink in several of them is rewritten once
// for each), and texts inside, across each edge and across the 16-bit wrap.
// On indexed surfaces also for tables made at run time: with the derived
// form CheckGlyphTable makes in storage handed to it, and without it
// (storage too small, a glyph too large for the form).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/OpenScreen.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/DrawText.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/GraphicsSurface.h"
#include "talmirex/font/IndexedSurface.h"
#include "talmirex/font/Measure.h"
#include "talmirex/platform/Vga.h"

namespace talmirex {
namespace {

using TextProcedure = void (*)(TextString, std::int16_t, std::int16_t, std::int16_t, std::int16_t);

struct FontCase {
    const GlyphTable* table;
    TextProcedure onScreen;
};
const std::array<FontCase, 4> Fonts{{{&Font8, DrawText8}, {&Font12, DrawText12}, {&Font16, DrawText16}, {&Font24, DrawText24}}};

// One code of every kind: plain (one above 15, which the memory must mask),
// the four read-modify-write codes, the eight gradients (some running below
// 0 or above 255), and one that draws nothing.
constexpr std::array<std::int16_t, 16> Codes{12,   200,  256,  257,  258,  259,  1003, 2002,
                                             3250, 4001, 5005, 6015, 7005, 8015, 1255, 300};
constexpr std::array<std::int16_t, 4> Spacings{-5, -1, 0, 3};

// Every byte value, in texts of 16: each case draws one of them, so that the
// codes of a case between them draw every glyph of the font.
TextString Chunk(int index) {
    std::string bytes;
    for (int i = 0; i < 16; ++i) bytes += static_cast<char>((index * 16 + i) & 255);
    return TextString(bytes);
}

struct Position {
    const char* name;
    int x;
    int y;
};

// Where texts go, for an area from (left, top) to (right, bottom).
std::vector<Position> PositionsIn(int left, int top, int right, int bottom) {
    return {
        {"inside", left + 4, top + 8},
        {"across the left edge", left - 5, top + 40},
        {"across the right edge", right - 60, top + 70},
        {"across the top edge", left + 30, top - 6},
        {"across the bottom edge", left + 90, bottom - 8},
        {"the pen across the 16-bit wrap", 32700, top + 100},
        {"rows across the 16-bit wrap", left + 10, -32768},
    };
}

// The pixels every draw starts from: a pattern, so the read-modify-write
// codes have colours to change and stray writes show.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t mask) {
    std::vector<std::uint8_t> pixels(size);
    for (std::size_t i = 0; i < size; ++i) pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 640 * 3) & mask);
    return pixels;
}

// The first byte where two framebuffers differ, as "x,y", or "".
std::string FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size, int stride) {
    if (std::memcmp(a, b, size) == 0) return "";
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) {
            return std::to_string(i % static_cast<std::size_t>(stride)) + "," + std::to_string(i / static_cast<std::size_t>(stride)) +
                   ": " + std::to_string(a[i]) + " instead of " + std::to_string(b[i]);
        }
    }
    return "";
}

class FastPathOnTheScreen : public testing::OpenScreen {};

TEST_F(FastPathOnTheScreen, LeavesThePixelsOfTheDrawThroughPutPixelAndGetPixel) {
    constexpr std::size_t Size = 640 * 480;
    const std::vector<std::uint8_t> start = Pattern(Size, 15);
    std::uint8_t* const screen = platform::TheVga().framebuffer.Data();
    std::vector<std::uint8_t> perCall(Size);
    int cases = 0;
    for (const FontCase& font : Fonts) {
        for (const std::int16_t spacing : Spacings) {
            const std::vector<Position> positions = PositionsIn(0, 0, 640, 480);
            for (std::size_t p = 0; p < positions.size(); ++p) {
                for (std::size_t c = 0; c < Codes.size(); ++c, ++cases) {
                    const Position& at = positions[p];
                    const TextString text = Chunk(static_cast<int>((c + p) % 16));
                    const auto x = static_cast<std::int16_t>(at.x);
                    const auto y = static_cast<std::int16_t>(at.y);
                    std::memcpy(screen, start.data(), Size);
                    GraphicsScreenTarget pixelByPixel;
                    DrawTextWith(*font.table, text, x, y, Codes[c], spacing, pixelByPixel);
                    std::memcpy(perCall.data(), screen, Size);

                    std::memcpy(screen, start.data(), Size);
                    font.onScreen(text, x, y, Codes[c], spacing);
                    const std::string difference = FirstDifference(screen, perCall.data(), Size, 640);
                    ASSERT_EQ(difference, "") << "font of " << RowsOf(*font.table).baselineRow << " rows, code " << Codes[c]
                                              << ", spacing " << spacing << ", " << at.name << ", bytes from "
                                              << static_cast<int>(text[0]);
                }
            }
        }
    }
    EXPECT_GT(cases, 0);
}

// A table made at run time from `entries`, with `words` words of storage for
// its derived form; the table views the storage held here.
class RunTimeTable {
public:
    RunTimeTable(std::vector<GlyphEntry> entries, std::string_view defaultCode, std::size_t words)
        : entries_(std::move(entries)), form_(words) {
        GlyphTableOptions options;
        options.defaultCode = defaultCode;
        options.inkFormStorage = form_;
        const GlyphTableCheck checked = CheckGlyphTable(entries_, options);
        if (!checked.table) ADD_FAILURE() << Describe(checked.problem);
        table_ = checked.table;
    }
    const GlyphTable& Table() const { return *table_; }

private:
    std::vector<GlyphEntry> entries_;
    std::vector<std::uint16_t> form_;
    std::optional<GlyphTable> table_;
};

// A constant table's entries, for making it again at run time.
std::vector<GlyphEntry> EntriesOf(const GlyphTable& font) {
    std::vector<GlyphEntry> entries;
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (font.HasEntry(character)) entries.push_back({character, font.Lookup(character).Text()});
    }
    return entries;
}

// Glyphs of odd shapes: 40 columns by 30 rows with long rows of ink, the
// largest cell the form takes (64 by 64, top row 0), 7 rows from row 40,
// one pixel on row 63, zero-length runs, no ink at all; and a default glyph
// of its own.
const std::vector<GlyphEntry> OddShapeCodes{
    {'A', "hA^1\x80" "icobaahcobbagcobcafcobdaecobeadcobfaccobgabcobhaacobidobjcobjcobjcobjdnbjcaambjcbalbjccakbjcdajbjce"
          "aibjcfahbjcgagbjchafbjciaebjcjadbjckacbjclabbjcmaabjcncjcobjcobjcobjcobjcobjcobjcobjcobjcobjco\x7f"},
    {'B', "\x80" "A\x80" "1\xa0" "jdza\x81" "dza\x81" "dza\x81" "dza\x81" "d\x9c" "d\x9c" "d\x9c" "d\x9c" "dza\x81" "dza\x81"
          "dza\x81" "dza\x81" "dza\x81" "d\x9c" "d\x9c" "d\x9c" "d\x9c" "dza\x81" "dza\x81" "dza\x81" "dza\x81" "dza\x81"
          "d\x9c" "d\x9c" "d\x9c" "d\x9c" "dza\x81" "dza\x81" "dza\x81" "dza\x81" "dza\x81" "d\x9c" "d\x9c" "d\x9c" "d\x9c"
          "dza\x81" "dza\x81" "dza\x81" "dza\x81" "dza\x81" "d\x9c" "d\x9c" "d\x9c" "d\x9c" "dza\x81" "dza\x81" "dza\x81"
          "dza\x81" "dza\x81" "d\x9c" "d\x9c" "d\x9c" "d\x9c" "dza\x81" "dza\x81" "dza\x81" "dza\x81" "dza\x81" "d\x9c"
          "d\x9c" "d\x9c" "d\x92" "\xa0"},
    {'C', "Cio1aaaaaaaaaaaaaaaaaaaaa"},
    {'D', "A\x80" "\x80" "1a"},
    {'E', "CBF0`a`b"},
    {'F', "DBI0~"},
};
// Each shape at bytes 00h.., 40h.., 90h.. and D0h..: in the texts of the
// cases (Chunk) those are drawn inside the clip with plain,
// read-modify-write and gradient codes.
std::vector<GlyphEntry> OddShapes() {
    std::vector<GlyphEntry> entries;
    for (const int first : {0x00, 0x40, 0x90, 0xD0}) {
        for (std::size_t i = 0; i < OddShapeCodes.size(); ++i) {
            entries.push_back({static_cast<std::uint8_t>(first + static_cast<int>(i)), OddShapeCodes[i].code});
        }
    }
    return entries;
}
constexpr std::string_view OddDefault = "BCE1cab";
// One glyph of 65 rows: too many for the form, so its table has none.
const std::vector<GlyphEntry> TooTallForTheForm{{'A', "AA\x81" "1a"}, {'B', "EBI1iaadabadabbcacda"}};
// Two one-pixel glyphs, on row 0 and on row 110: a band of 111 rows, more
// than a stroke's 16-bit offset reaches from its top row, so no form.
const std::vector<GlyphEntry> BandTooTallForTheForm{{'A', "AAA1a"}, {'B', "A\xaf\xaf" "1a"}};

struct TableCase {
    const char* name;
    const GlyphTable* table;
    bool hasForm;  // the derived form the fast path stores from
};

// Whether the library was built with its fast tier: without it no table
// carries a form, and every case here draws by the walk alone.
constexpr bool FastTier = TALMIREX_FAST_PATH;

// A copy of a constant table, made while the program runs: it carries the
// original's form, found by no look-up.
const GlyphTable& CopyOfFont16() {
    static const GlyphTable copy = Font16;
    return copy;
}

// A table made at run time, with `spare` words more (or fewer) than its form
// takes; kept for the whole run, as the tables view it.
const GlyphTable* MadeAtRunTime(std::vector<GlyphEntry> entries, std::string_view defaultCode, std::ptrdiff_t spare) {
    static std::vector<std::unique_ptr<RunTimeTable>> made;
    GlyphTableOptions options;
    options.defaultCode = defaultCode;
    // Without the fast tier a form takes no words: none are handed in.
    const auto words = std::max(std::ptrdiff_t{0}, static_cast<std::ptrdiff_t>(InkFormWords(entries, options)) + spare);
    made.push_back(std::make_unique<RunTimeTable>(std::move(entries), defaultCode, static_cast<std::size_t>(words)));
    return &made.back()->Table();
}

// What the indexed surfaces draw with: the four fonts, and tables made at
// run time with the derived form and without it.
const std::vector<TableCase>& Tables() {
    static const std::vector<TableCase> tables{
        {"the 8-row font", &Font8, FastTier},
        {"the 12-row font", &Font12, FastTier},
        {"the 16-row font", &Font16, FastTier},
        {"the 24-row font", &Font24, FastTier},
        {"a copy of the 16-row font", &CopyOfFont16(), FastTier},
        {"the 8-row extended font", &Font8Latin1, FastTier},
        {"the 24-row extended font", &Font24Latin1, FastTier},
        {"the 8-row font's entries checked at run time", MadeAtRunTime(EntriesOf(Font8), DefaultGlyph.Text(), 0), FastTier},
        {"the 24-row font's entries checked at run time", MadeAtRunTime(EntriesOf(Font24), DefaultGlyph.Text(), 0), FastTier},
        {"odd shapes checked at run time", MadeAtRunTime(OddShapes(), OddDefault, 100), FastTier},
        {"the 16-row font's entries with a word too few for the form",
         MadeAtRunTime(EntriesOf(Font16), DefaultGlyph.Text(), -1), false},
        {"a glyph too tall for the form", MadeAtRunTime(TooTallForTheForm, DefaultGlyph.Text(), 5000), false},
        {"a band of rows too tall for the form", MadeAtRunTime(BandTooTallForTheForm, DefaultGlyph.Text(), 5000), false},
    };
    return tables;
}

TEST(TablesMadeAtRunTime, HaveTheFormWhenGivenStorageEnoughForIt) {
    for (const TableCase& table : Tables()) EXPECT_EQ(HasInkForm(*table.table), table.hasForm) << table.name;
    EXPECT_EQ(InkFormWords(TooTallForTheForm), 0u);
    EXPECT_EQ(InkFormWords(BandTooTallForTheForm), 0u);
}

TEST(ConstantTables, CarryTheirFormIntoEveryCopy) {
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24, &Font8Latin1, &Font12Latin1, &Font16Latin1, &Font24Latin1}) {
        const GlyphTable copy = *font;
        EXPECT_EQ(HasInkForm(copy), FastTier);
        EXPECT_EQ(copy.Form().words, font->Form().words);
        EXPECT_EQ(copy.Form().programs, font->Form().programs);
    }
    // The four fonts carry their text functions too; the extended fonts are
    // drawn from their offsets.
    EXPECT_EQ(Font16.Form().programs != nullptr, FastTier);
    EXPECT_EQ(Font16Latin1.Form().programs, nullptr);
}

// The indexed surface handed every ink pixel as a plain pixel target: what
// its clip holds afterwards is what the per-call path leaves there.
struct EveryPixel {
    IndexedSurface surface;
    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) { surface.PutPixel(x, y, colour); }
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) const { return surface.GetPixel(x, y); }
};

// A patterned frame of `width` by `height` bytes (its stride its width) and
// two copies of it to draw on: the model's, handed every ink pixel, and the
// surface's; Difference() gives the first byte where the two differ.
class TwoFrames {
public:
    TwoFrames(int width, int height)
        : width_(width),
          height_(height),
          start_(Pattern(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255)),
          fast_(start_.size()),
          perCall_(start_.size()) {}

    // The model's copy back to the pattern, to draw on within `clip`.
    EveryPixel Model(const Rect& clip) {
        perCall_ = start_;
        EveryPixel model{IndexedSurface(perCall_.data(), width_, height_, width_, 255)};
        model.surface.SetClip(clip);
        return model;
    }
    EveryPixel Model() { return Model(Whole()); }

    // The surface's copy back to the pattern, to draw on within `clip`.
    IndexedSurface Surface(const Rect& clip) {
        fast_ = start_;
        IndexedSurface surface(fast_.data(), width_, height_, width_, 255);
        surface.SetClip(clip);
        return surface;
    }
    IndexedSurface Surface() { return Surface(Whole()); }

    std::string Difference() const { return FirstDifference(fast_.data(), perCall_.data(), start_.size(), width_); }

private:
    Rect Whole() const { return Rect{0, 0, width_, height_}; }

    int width_;
    int height_;
    std::vector<std::uint8_t> start_;
    std::vector<std::uint8_t> fast_;
    std::vector<std::uint8_t> perCall_;
};

struct SurfaceCase {
    const char* name;
    int width;
    int height;
    int stride;  // 640: the stride the fonts' ink offsets are made for
    std::uint8_t mask;
    Rect clip;
    std::uint8_t patternMask;  // the bits the pixels start with: more than `mask` keeps, for the codes that read
};

void PrintTo(const SurfaceCase& kind, std::ostream* out) { *out << kind.name; }

class FastPathOnIndexedSurfaces : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(FastPathOnIndexedSurfaces, LeavesThePixelsOfTheDrawHandedEveryInkPixel) {
    const SurfaceCase& kind = GetParam();
    const std::size_t size = static_cast<std::size_t>(kind.stride) * static_cast<std::size_t>(kind.height);
    const std::vector<std::uint8_t> start = Pattern(size, kind.patternMask);
    std::vector<std::uint8_t> fast(size);
    std::vector<std::uint8_t> perCall(size);
    for (const TableCase& font : Tables()) {
        for (const std::int16_t spacing : Spacings) {
            const std::vector<Position> positions = PositionsIn(kind.clip.left, kind.clip.top, kind.clip.right, kind.clip.bottom);
            for (std::size_t p = 0; p < positions.size(); ++p) {
                for (std::size_t c = 0; c < Codes.size(); ++c) {
                    const Position& at = positions[p];
                    const TextString text = Chunk(static_cast<int>((c + p) % 16));
                    const auto x = static_cast<std::int16_t>(at.x);
                    const auto y = static_cast<std::int16_t>(at.y);
                    perCall = start;
                    EveryPixel model{IndexedSurface(perCall.data(), kind.width, kind.height, kind.stride, kind.mask)};
                    model.surface.SetClip(kind.clip);
                    DrawTextWith(*font.table, text, x, y, Codes[c], spacing, model);

                    fast = start;
                    IndexedSurface surface(fast.data(), kind.width, kind.height, kind.stride, kind.mask);
                    surface.SetClip(kind.clip);
                    DrawTextWith(*font.table, text, x, y, Codes[c], spacing, surface);
                    const std::string difference = FirstDifference(fast.data(), perCall.data(), size, kind.stride);
                    ASSERT_EQ(difference, "") << font.name << ", code " << Codes[c] << ", spacing " << spacing << ", "
                                              << at.name << ", bytes from " << static_cast<int>(text[0]);
                }
            }
        }
    }
}

// The read-modify-write codes rewrite a glyph row by row under masks of its
// ink, two rows a step, one, or a row in two steps by the glyph's width:
// every glyph of the four fonts under each of the four codes, side by side
// and overlapping (spacing -5), each ink pixel rewritten once for each glyph
// that covers it, on bytes of every value.
TEST(ReadModifyWriteOnIndexedSurfaces, RewriteEveryGlyphOfTheFourFontsAsTheDrawHandedEveryInkPixel) {
    TwoFrames frames(640, 480);
    for (const FontCase& font : Fonts) {
        for (const std::int16_t code : std::array<std::int16_t, 4>{256, 257, 258, 259}) {
            for (const std::int16_t spacing : std::array<std::int16_t, 2>{-5, 1}) {
                for (int chunk = 0; chunk < 16; ++chunk) {
                    const TextString text = Chunk(chunk);
                    EveryPixel model = frames.Model();
                    DrawTextWith(*font.table, text, 40, 100, code, spacing, model);
                    DrawTextWith(*font.table, text, 40, 100, code, spacing, frames.Surface());
                    const std::string difference = frames.Difference();
                    ASSERT_EQ(difference, "") << "font of " << RowsOf(*font.table).baselineRow << " rows, code " << code
                                              << ", spacing " << spacing << ", bytes from " << chunk * 16;
                }
            }
        }
    }
}

// A text in a plain colour on a table drawn from its offsets (made at run
// time, or an extended font), and a read-modify-write text on one of the
// four fonts, is drawn glyph by glyph with only the clip's left and right
// edges tested where all the table's rows at the text's baseline lie within
// the clip's rows, and by the walk's whole test otherwise: texts at every
// row from wholly above the clip's top edge, across it and into the clip,
// and the same at its bottom edge, each row's draw against the draw handed
// every ink pixel.
TEST(TablesDrawnFromTheirOffsets, DrawTextsAtEveryRowAcrossTheClipsTopAndBottomAsTheDrawHandedEveryInkPixel) {
    constexpr Rect Clip{30, 50, 610, 150};
    TwoFrames frames(640, 200);
    const TextString text("The quick brown fox, 0123456789!");
    for (const TableCase& table : Tables()) {
        for (const std::int16_t code : std::array<std::int16_t, 2>{12, 259}) {
            for (const int edge : {Clip.top, Clip.bottom}) {
                for (int y = edge - 40; y <= edge + 4; ++y) {
                    const auto row = static_cast<std::int16_t>(y);
                    EveryPixel model = frames.Model(Clip);
                    DrawTextWith(*table.table, text, 40, row, code, 1, model);
                    DrawTextWith(*table.table, text, 40, row, code, 1, frames.Surface(Clip));
                    ASSERT_EQ(frames.Difference(), "") << table.name << ", code " << code << ", row " << y;
                }
            }
        }
    }
}

// A pen that passes the 16-bit range comes back at its 16-bit value: three
// glyphs of one width, each step half the range less or more 100 pixels, so
// that the second lands far outside the clip and the third back inside it,
// past the range from above (x 600) and from below (x 40).
TEST(TablesDrawnFromTheirOffsets, FollowThePenAcrossThe16BitWrapBackIntoTheClip) {
    TwoFrames frames(640, 200);
    const TextString text("eek");
    const int columns = Font8.Lookup('e').Columns();
    ASSERT_EQ(Font8.Lookup('k').Columns(), columns);
    struct Wrap {
        std::int16_t x;
        int step;
    };
    for (const TableCase& table : Tables()) {
        for (const Wrap wrap : {Wrap{600, 32768 - 100}, Wrap{40, -32768 + 100}}) {
            const auto spacing = static_cast<std::int16_t>(wrap.step - columns);
            EveryPixel model = frames.Model();
            DrawTextWith(*table.table, text, wrap.x, 100, 12, spacing, model);
            DrawTextWith(*table.table, text, wrap.x, 100, 12, spacing, frames.Surface());
            ASSERT_EQ(frames.Difference(), "") << table.name << ", x " << wrap.x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, FastPathOnIndexedSurfaces,
    ::testing::Values(
        SurfaceCase{"EightBitsClippedAtTheOffsetsStride", 640, 480, 640, 255, Rect{100, 60, 560, 420}, 255},
        SurfaceCase{"SixteenColoursWholeAtTheOffsetsStride", 640, 480, 640, 15, Rect{0, 0, 640, 480}, 15},
        // A mask of neither the screen nor 8-bit memory, over bytes with bits above it.
        SurfaceCase{"SixBitsOverFullBytesAtTheOffsetsStride", 640, 480, 640, 63, Rect{0, 0, 640, 480}, 255},
        SurfaceCase{"EightBitsOfAnotherStride", 500, 300, 517, 255, Rect{20, 30, 480, 290}, 255}),
    [](const ::testing::TestParamInfo<SurfaceCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace talmirex
