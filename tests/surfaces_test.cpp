// The library's surfaces: what a draw leaves in their memory, within their
// clip rectangle and nowhere else.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Surfaces.h"
#include "talmirex/platform/AttributePalette.h"
#include "talmirex/platform/Dac.h"

namespace talmirex {
namespace {

// The surface seen as a plain pixel target, so that the drawing core walks
// every ink pixel as it does for the screen: pixels inside the clip land in
// the surface, the others in a side store of their own. What the surface
// holds afterwards is what a clipped draw must leave.
template <class Surface>
class EveryPixelModel {
public:
    explicit EveryPixelModel(Surface& surface) : surface_(surface) {}

    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
        if (surface_.Clip().Contains(x, y)) {
            surface_.PutInside(x, y, colour);
        } else {
            outside_[{x, y}] = colour;
        }
    }
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) {
        if (surface_.Clip().Contains(x, y)) return surface_.GetInside(x, y);
        const auto found = outside_.find({x, y});
        return found == outside_.end() ? 0 : static_cast<std::uint16_t>(found->second);
    }

private:
    Surface& surface_;
    std::map<std::pair<int, int>, int> outside_;
};

// A surface of the program's own, wrapping a library one: it notes every
// position the core writes or reads without a test.
template <class Surface>
struct TouchRecorder {
    Surface surface;
    std::vector<std::pair<int, int>>* touched;

    Rect Clip() const { return surface.Clip(); }
    void PutInside(std::int16_t x, std::int16_t y, std::int16_t colour) {
        touched->emplace_back(x, y);
        surface.PutInside(x, y, colour);
    }
    std::uint16_t GetInside(std::int16_t x, std::int16_t y) {
        touched->emplace_back(x, y);
        return surface.GetInside(x, y);
    }
};

constexpr int Width = 48;
constexpr int Height = 40;

struct ClipCase {
    const char* name;
    Rect clip;
};

const std::vector<ClipCase>& ClipCases() {
    static const std::vector<ClipCase> cases{
        {"whole surface", {0, 0, Width, Height}},
        {"inner box", {5, 8, 30, 30}},
        {"one column", {10, 0, 11, Height}},
        {"top edge", {0, 12, Width, Height}},
        {"bottom edge", {0, 0, Width, 14}},
        {"empty", {20, 20, 20, 30}},
        {"larger than the surface", {-100, -100, 1000, 1000}},
    };
    return cases;
}

// A surface kind: how to make one over memory, and how much memory it needs.
template <class Surface>
struct SurfaceKind {
    const char* name;
    std::ptrdiff_t stride;  // bytes per row (or per page), with some padding
    int strideRows;         // rows (or pages) of memory
    std::function<Surface(void*)> make;
};

template <class Surface>
void DrawsAsTheWalkOfEveryPixelWithinItsClip(const SurfaceKind<Surface>& kind) {
    const std::vector<int> codes{12, 200, 0, 256, 257, 258, 259, 8015, 4005, 1255, 300};
    std::mt19937 random(1989);
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24}) {
        for (const int code : codes) {
            for (const ClipCase& clipCase : ClipCases()) {
                SCOPED_TRACE(std::string(kind.name) + ", font rows " + std::to_string(RowsOf(*font).baselineRow) +
                             ", code " + std::to_string(code) + ", clip " + clipCase.name);
                // The same random bytes, then the same random colours, under both.
                std::vector<std::uint8_t> memory(static_cast<std::size_t>(kind.stride * kind.strideRows));
                for (std::uint8_t& byte : memory) byte = static_cast<std::uint8_t>(random());
                Surface filled = kind.make(memory.data());
                for (int y = 0; y < Height; ++y) {
                    for (int x = 0; x < Width; ++x) {
                        filled.PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                        static_cast<std::int16_t>(random() % 16));
                    }
                }
                std::vector<std::uint8_t> expectedMemory = memory;

                Surface surface = kind.make(memory.data());
                surface.SetClip(clipCase.clip);
                std::vector<std::pair<int, int>> touched;
                const TouchRecorder<Surface> recorder{surface, &touched};
                Surface model = kind.make(expectedMemory.data());
                model.SetClip(clipCase.clip);
                EveryPixelModel<Surface> everyPixel(model);

                // Across the left edge and past the right one, cells overlapping.
                const std::int16_t textY = font == &Font24 ? 20 : 6;
                DrawTextWith(*font, "Hg@1 fox,W", -2, textY, static_cast<ColourCode>(code), -1, recorder);
                DrawTextWith(*font, "Hg@1 fox,W", -2, textY, static_cast<ColourCode>(code), -1, everyPixel);

                EXPECT_EQ(memory, expectedMemory);
                for (const auto& [x, y] : touched) {
                    ASSERT_TRUE(surface.Clip().Contains(x, y)) << "touched " << x << "," << y;
                }
            }
        }
    }
}

TEST(Surfaces, EachDrawsWhatTheWalkOfEveryPixelLeavesWithinItsClip) {
    DrawsAsTheWalkOfEveryPixelWithinItsClip<IndexedSurface>(
        {"indexed, mask 15", Width + 3, Height, [](void* m) { return IndexedSurface(m, Width, Height, Width + 3); }});
    DrawsAsTheWalkOfEveryPixelWithinItsClip<IndexedSurface>(
        {"indexed, mask 255", Width, Height, [](void* m) { return IndexedSurface(m, Width, Height, Width, 255); }});
    DrawsAsTheWalkOfEveryPixelWithinItsClip<BitRowSurface>(
        {"1-bit rows", Width / 8 + 1, Height, [](void* m) { return BitRowSurface(m, Width, Height, Width / 8 + 1); }});
    DrawsAsTheWalkOfEveryPixelWithinItsClip<BitPageSurface>(
        {"1-bit pages", Width + 2, Height / 8, [](void* m) { return BitPageSurface(m, Width, Height, Width + 2); }});
    DrawsAsTheWalkOfEveryPixelWithinItsClip<Rgb565Surface>(
        {"RGB565", 2 * Width + 2, Height,
         [](void* m) { return Rgb565Surface(m, Width, Height, 2 * Width + 2, GreyRampPalette); }});
    DrawsAsTheWalkOfEveryPixelWithinItsClip<Rgb565SwappedSurface>(
        {"RGB565 swapped", 2 * Width, Height,
         [](void* m) { return Rgb565SwappedSurface(m, Width, Height, 2 * Width, ScreenDefaultPalette); }});
    DrawsAsTheWalkOfEveryPixelWithinItsClip<Rgba8888Surface>(
        {"RGBA8888", 4 * Width + 4, Height,
         [](void* m) { return Rgba8888Surface(m, Width, Height, 4 * Width + 4, ScreenDefaultPalette); }});
}

// Small fixtures, byte by byte. "-" of the 8-row font is 3 columns on row 5
// alone, "l" one column on rows 1 to 8.
TEST(Surfaces, IndexedKeepsTheColourAndItsMaskWithinTheClip) {
    std::vector<std::uint8_t> memory(5 * 3, 0xEE);
    IndexedSurface surface(memory.data(), 4, 3, 5);
    DrawTextWith(Font8, "-", 0, -3, 0x1C, 0, surface);  // row 5 on screen row 1
    surface.SetClip({2, 0, 4, 3});
    DrawTextWith(Font8, "-", 1, -2, 0x17, 0, surface);  // row 5 on screen row 2, column 1 clipped
    EXPECT_EQ(memory, (std::vector<std::uint8_t>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE,  //
                                                 0x0C, 0x0C, 0x0C, 0xEE, 0xEE,  //
                                                 0xEE, 0xEE, 0x07, 0x07, 0xEE}));
}

TEST(Surfaces, OneBitRowsArePackedMostSignificantBitFirst) {
    std::vector<std::uint8_t> memory(2 * 2, 0);
    BitRowSurface surface(memory.data(), 12, 2, 2);
    DrawTextWith(Font8, "-", 7, -4, 1, 0, surface);  // columns 7 to 9 of row 0
    DrawTextWith(Font8, "-", 0, -3, 1, 0, surface);  // columns 0 to 2 of row 1
    DrawTextWith(Font8, "-", 1, -3, 16, 0, surface);  // 16 AND 15 is 0: clears columns 1 to 3
    EXPECT_EQ(memory, (std::vector<std::uint8_t>{0x01, 0xC0, 0x80, 0x00}));
}

TEST(Surfaces, OneBitPagesHoldEightRowsAColumnTopRowInTheLowBit) {
    std::vector<std::uint8_t> memory(2 * 3, 0);
    BitPageSurface surface(memory.data(), 3, 16, 3);
    DrawTextWith(Font8, "l", 1, 1, 15, 0, surface);  // column 1, rows 1 to 8
    EXPECT_EQ(memory, (std::vector<std::uint8_t>{0x00, 0xFE, 0x00, 0x00, 0x01, 0x00}));
}

TEST(Surfaces, Rgb565InHostOrderAndSwapped) {
    if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "the fixture's bytes are little-endian";
    // Colour 12 of the default colours is DAC (63, 21, 21): 8-bit (255, 85, 85), RGB565 FAAAh.
    std::vector<std::uint8_t> host(2 * 3, 0);
    std::vector<std::uint8_t> swapped(2 * 3, 0);
    DrawTextWith(Font8, "-", 0, -4, 12, 0, Rgb565Surface(host.data(), 3, 1, 6, ScreenDefaultPalette));
    DrawTextWith(Font8, "-", 0, -4, 12, 0, Rgb565SwappedSurface(swapped.data(), 3, 1, 6, ScreenDefaultPalette));
    EXPECT_EQ(host, (std::vector<std::uint8_t>{0xAA, 0xFA, 0xAA, 0xFA, 0xAA, 0xFA}));
    EXPECT_EQ(swapped, (std::vector<std::uint8_t>{0xFA, 0xAA, 0xFA, 0xAA, 0xFA, 0xAA}));
}

TEST(Surfaces, Rgba8888WritesRedGreenBlueAlphaAndReadsColourNumbersBack) {
    // Grey ramp: colour 15 is 6-bit 60, 8-bit F3h; 12 is C3h, 11 is B2h, 1 is 10h.
    std::vector<std::uint8_t> memory{0xC3, 0xC3, 0xC3, 0xFF,  0x12, 0x34, 0x56, 0x78,  0, 0, 0, 0};
    Rgba8888Surface surface(memory.data(), 3, 1, 12, GreyRampPalette);
    // Read-modify-write: the first pixel is colour 12 and goes down to 11;
    // the second matches no colour, reads as 0 and stays (256 leaves 0 alone).
    DrawTextWith(Font8, "-", 0, -4, 256, 0, surface);
    EXPECT_EQ(memory, (std::vector<std::uint8_t>{0xB2, 0xB2, 0xB2, 0xFF,  0x12, 0x34, 0x56, 0x78,  0, 0, 0, 0}));
    // 257 raises what reads as 0 to 1.
    DrawTextWith(Font8, "-", 0, -4, 257, 0, surface);
    EXPECT_EQ(memory, (std::vector<std::uint8_t>{0xB2, 0xB2, 0xB2, 0xFF,  0x10, 0x10, 0x10, 0xFF,  0x10, 0x10, 0x10, 0xFF}));
    DrawTextWith(Font8, "-", 0, -4, 15, 0, surface);
    EXPECT_EQ(memory, (std::vector<std::uint8_t>{0xF3, 0xF3, 0xF3, 0xFF,  0xF3, 0xF3, 0xF3, 0xFF,  0xF3, 0xF3, 0xF3, 0xFF}));
}

TEST(Surfaces, APaletteReadsBackTheLowestColourNumberOfAColour) {
    const std::array<Rgba, 5> colours{{{0, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 0}}};
    const Palette palette(colours, 3);  // colour 4 lies past the mask
    EXPECT_EQ(palette.NumberOf({255, 0, 0, 255}), 1);
    EXPECT_EQ(palette.NumberOf({0, 0, 255, 255}), 3);
    EXPECT_EQ(palette.NumberOf({9, 9, 9, 0}), 0);
    EXPECT_EQ(palette.NumberOf({1, 2, 3, 4}), 0);
    EXPECT_EQ(palette.ColourOf(6), (Rgba{255, 0, 0, 255}));  // 6 AND 3 is 2
}

TEST(Surfaces, TheReadyPalettesAreTheScreensColoursWidened) {
    const platform::Dac dac;
    for (int i = 0; i < 16; ++i) {
        const platform::Rgb8 shown = platform::Widen(dac.Register(platform::DefaultPaletteRegisters[static_cast<std::size_t>(i)]));
        EXPECT_EQ(ScreenDefaultPalette.ColourOf(static_cast<std::int16_t>(i)), (Rgba{shown.red, shown.green, shown.blue, 255})) << i;
        const platform::Rgb8 grey = platform::Widen({static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(4 * i),
                                                     static_cast<std::uint8_t>(4 * i)});
        EXPECT_EQ(GreyRampPalette.ColourOf(static_cast<std::int16_t>(i)), (Rgba{grey.red, grey.green, grey.blue, 255})) << i;
    }
}

// A glyph whose pixels wrap past 32767 is never taken as wholly inside: only
// its pixels before the wrap can land, and nothing is written outside.
TEST(Surfaces, PixelsThatWrapAroundIn16BitsStayOff) {
    {
        std::vector<std::uint8_t> memory(32768, 0);
        IndexedSurface surface(memory.data(), 32768, 1, 32768);
        DrawTextWith(Font8, "-", 32766, -4, 9, 0, surface);  // columns 32766, 32767, then -32768
        EXPECT_EQ(memory[32766], 9);
        EXPECT_EQ(memory[32767], 9);
        EXPECT_EQ(std::count(memory.begin(), memory.end(), 9), 2);
    }
    {
        // y = -32768: row 0 lies on 32767, rows 1 and 2 wrap to -32768 and -32767.
        static constexpr std::array<GlyphEntry, 1> entries{{{'x', "AAC1c"}}};
        constexpr GlyphTable rowZero = GlyphTable::FromEntries(entries);
        std::vector<std::uint8_t> memory(32768, 0);
        IndexedSurface surface(memory.data(), 1, 32768, 1);
        DrawTextWith(rowZero, "x", 0, -32768, 9, 0, surface);
        EXPECT_EQ(memory[32767], 9);
        EXPECT_EQ(std::count(memory.begin(), memory.end(), 9), 1);
    }
}

// A surface made with a stride, and its last pixel put: what it became.
struct StrideOutcome {
    SurfaceFault fault;
    Rect clip;
};

template <class Surface>
StrideOutcome PutLastPixel(Surface surface, int width, int height) {
    surface.PutPixel(static_cast<std::int16_t>(width - 1), static_cast<std::int16_t>(height - 1), 15);
    return {surface.Fault(), surface.Clip()};
}

struct StrideCase {
    const char* name;
    std::ptrdiff_t minimum;  // the bytes of a row (page) of 13 pixels, as the README gives them
    int rows;                // rows (pages) of memory for 11 pixel rows
    std::function<StrideOutcome(std::uint8_t*, std::ptrdiff_t)> make;
};

// Each surface with its least stride, forwards and backwards, works; one
// byte less is refused where the surface is made: an empty surface, its
// fault, and its last pixel not written past the memory of its rows.
TEST(Surfaces, EachRefusesAStrideBelowItsRowsBytes) {
    constexpr int W = 13;
    constexpr int H = 11;
    const std::vector<StrideCase> cases{
        {"indexed", W, H, [](std::uint8_t* m, std::ptrdiff_t s) { return PutLastPixel(IndexedSurface(m, W, H, s), W, H); }},
        {"1-bit rows", 2, H, [](std::uint8_t* m, std::ptrdiff_t s) { return PutLastPixel(BitRowSurface(m, W, H, s), W, H); }},
        {"1-bit pages", W, 2, [](std::uint8_t* m, std::ptrdiff_t s) { return PutLastPixel(BitPageSurface(m, W, H, s), W, H); }},
        {"RGB565", 2 * W, H,
         [](std::uint8_t* m, std::ptrdiff_t s) { return PutLastPixel(Rgb565Surface(m, W, H, s, GreyRampPalette), W, H); }},
        {"RGB565 swapped", 2 * W, H,
         [](std::uint8_t* m, std::ptrdiff_t s) {
             return PutLastPixel(Rgb565SwappedSurface(m, W, H, s, GreyRampPalette), W, H);
         }},
        {"RGBA8888", 4 * W, H,
         [](std::uint8_t* m, std::ptrdiff_t s) { return PutLastPixel(Rgba8888Surface(m, W, H, s, GreyRampPalette), W, H); }},
    };
    constexpr std::size_t Guard = 64;
    constexpr std::uint8_t Blank = 0;  // colour 15 sets a bit, or stores a number or colour that is not 0
    for (const StrideCase& c : cases) {
        for (const std::ptrdiff_t magnitude : {c.minimum, c.minimum - 1, std::ptrdiff_t{1}}) {
            for (const int direction : {1, -1}) {
                SCOPED_TRACE(std::string(c.name) + ", stride " + std::to_string(direction * magnitude));
                const auto rowBytes = static_cast<std::size_t>(magnitude);
                std::vector<std::uint8_t> memory(rowBytes * static_cast<std::size_t>(c.rows) + Guard, Blank);
                // Backwards, pixel (0, 0) is on the last row of the memory.
                std::uint8_t* const first = direction > 0 ? memory.data() : memory.data() + rowBytes * static_cast<std::size_t>(c.rows - 1);
                const StrideOutcome outcome = c.make(first, direction * magnitude);
                const bool fits = magnitude >= c.minimum;
                EXPECT_EQ(outcome.fault, fits ? SurfaceFault::None : SurfaceFault::StrideTooSmall);
                EXPECT_EQ(outcome.clip, (fits ? Rect{0, 0, W, H} : Rect{0, 0, 0, 0}));
                EXPECT_EQ(std::count(memory.end() - Guard, memory.end(), Blank), static_cast<std::ptrdiff_t>(Guard))
                    << "written past the memory of its rows";
                EXPECT_EQ(std::count(memory.begin(), memory.end(), Blank) == static_cast<std::ptrdiff_t>(memory.size()), !fits)
                    << "the last pixel was " << (fits ? "not " : "") << "written";
            }
        }
    }
}

TEST(Surfaces, SayWhatMadeThemEmpty) {
    std::vector<std::uint8_t> memory(100);
    EXPECT_EQ(IndexedSurface(memory.data(), 10, 10, 10).Fault(), SurfaceFault::None);
    EXPECT_EQ(IndexedSurface(memory.data(), 0, 10, 0).Fault(), SurfaceFault::None);  // no pixels asked for
    EXPECT_EQ(IndexedSurface(nullptr, 0, 0, 0).Fault(), SurfaceFault::None);
    EXPECT_EQ(IndexedSurface(nullptr, 10, 10, 10).Fault(), SurfaceFault::NoPixels);
    EXPECT_EQ(IndexedSurface(memory.data(), -1, 10, 10).Fault(), SurfaceFault::NegativeSize);
    EXPECT_EQ(IndexedSurface(memory.data(), 10, -1, 10).Fault(), SurfaceFault::NegativeSize);
    EXPECT_EQ(IndexedSurface(memory.data(), 10, 10, std::numeric_limits<std::ptrdiff_t>::min()).Fault(),
              SurfaceFault::None);  // a huge stride backwards: each row's bytes fit
    // Columns past the 16-bit reach are never drawn: the stride need not cover them.
    EXPECT_EQ(IndexedSurface(memory.data(), 40000, 1, 32768).Fault(), SurfaceFault::None);
    const IndexedSurface empty(memory.data(), 10, 10, 9);
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);
}

TEST(Surfaces, TheClipStaysWithinTheSurface) {
    std::vector<std::uint8_t> memory(100);
    IndexedSurface surface(memory.data(), 10, 10, 10);
    EXPECT_EQ(surface.Clip(), (Rect{0, 0, 10, 10}));
    surface.SetClip({-5, 3, 4, 50});
    EXPECT_EQ(surface.Clip(), (Rect{0, 3, 4, 10}));
    surface.SetClip({20, 20, 30, 30});
    EXPECT_TRUE(surface.Clip().Empty());
    EXPECT_TRUE(IndexedSurface(nullptr, 10, 10, 10).Clip().Empty());
    IndexedSurface wide(memory.data(), 40000, 1, 40000);
    EXPECT_EQ(wide.Clip(), (Rect{0, 0, 32768, 1}));
}

}  // namespace
}  // namespace talmirex
