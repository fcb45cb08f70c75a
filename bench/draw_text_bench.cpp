// The four text procedures in ns per ink pixel, beside the floor (a loop that
// only replays the precomputed offsets of the same ink pixels) and beside
// peers drawing the Spleen bitmap fonts onto the same kind of framebuffer.
//
//   DrawText/ROWS/SURFACE/TEXT         plain colour 12; x_floor, x_row_blend
//   DrawText/ROWS/indexed-checked/TEXT the same on the indexed surface, with
//                                      the font's entries made a table at run
//                                      time (CheckGlyphTable, with storage for
//                                      its derived form); x_floor, x_row_blend
//   RowBlend/ROWS/TEXT                 the row blend (RowBlend.h) of the same
//                                      glyphs; x_floor
//   Gradient/ROWS/SURFACE/TEXT         code 5005; x_plain
//   ReadModifyWrite/ROWS/SURFACE/TEXT  codes 259 and 258 in turn; x_plain
//   Floor/ROWS/TEXT                    the floor of the same ink pixels
//   (and the peers of SpleenPeers.h)
//
// ROWS is 8, 12, 16 or 24; SURFACE is `screen` (DrawText8 .. DrawText24 on
// the emulated screen) or `indexed` (DrawTextWith on an 8-bit IndexedSurface
// of 640 x 480 bytes); TEXT is `prompt` or `line255` (BenchTexts.h). Each
// ratio is measured in the same benchmark, renderer and reference back to
// back, so a busy machine slows both alike:
//
//   talmirex-bench --benchmark_enable_random_interleaving=true --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchTexts.h"
#include "InkFloor.h"
#include "PairedTiming.h"
#include "RowBlend.h"
#include "SpleenPeers.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/DrawText.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/IndexedSurface.h"
#include "talmirex/platform/Framebuffer.h"
#include "talmirex/platform/Graph.h"
#include "talmirex/platform/HeadlessDisplay.h"
#include "talmirex/platform/Vga.h"

namespace {

using namespace talmirex;
using namespace talmirex::bench;

using TextProcedure = void (*)(TextString, std::int16_t, std::int16_t, std::int16_t, std::int16_t);

struct FontUnderTest {
    int rows;
    const GlyphTable* table;
    TextProcedure onScreen;
};

const std::array<FontUnderTest, 4>& FontsUnderTest() {
    static const std::array<FontUnderTest, 4> fonts{{
        {8, &Font8, DrawText8},
        {12, &Font12, DrawText12},
        {16, &Font16, DrawText16},
        {24, &Font24, DrawText24},
    }};
    return fonts;
}

constexpr std::int16_t PlainColour = 12;
constexpr std::int16_t GradientCode = 5005;
// Raise by 4, then lower by 4: every pixel keeps passing the codes' tests,
// however often the benchmark draws over it.
constexpr std::array<std::int16_t, 2> ReadModifyWriteCodes{259, 258};

void OpenScreen() {
    static const bool opened = [] {
        graph::StartGraphicsLibrary(std::make_unique<platform::HeadlessDisplay>());
        graph::RegisterBGIdriver(graph::EgaVgaDriver);
        std::int16_t driver = graph::VGA;
        std::int16_t mode = graph::VGAHi;
        graph::InitGraph(driver, mode, "");
        return graph::GraphicsOpen();
    }();
    if (!opened) std::abort();
}

// The ink pixels of a draw, as offsets in a 640-pixel-wide framebuffer, and
// how many fell off the screen.
struct InkRecorder {
    InkOffsets offsets;
    std::size_t offScreen = 0;
    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t) {
        if (platform::Framebuffer::OnScreen(x, y)) {
            offsets.push_back(static_cast<std::uint32_t>(platform::Framebuffer::Offset(x, y)));
        } else {
            ++offScreen;
        }
    }
    std::uint16_t GetPixel(std::int16_t, std::int16_t) { return 0; }
};

InkRecorder Record(const GlyphTable& font, const TextString& text, const BenchText& where, std::int16_t spacing) {
    InkRecorder recorder;
    DrawTextWith(font, text, where.x, where.y, PlainColour, spacing, recorder);
    return recorder;
}

// The prompt's spacing, or for the long line the largest spacing that keeps
// every ink pixel on the screen.
std::int16_t SpacingFor(const GlyphTable& font, const TextString& text, const BenchText& where) {
    if (text.Length() < 20) return PromptSpacing;
    std::int16_t spacing = 0;
    while (Record(font, text, where, spacing).offScreen != 0 && spacing > -64) --spacing;
    return spacing;
}

// One font and one text, ready to draw.
struct DrawCase {
    const FontUnderTest* font = nullptr;
    TextString text;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t spacing = 0;
    InkOffsets ink;
    std::shared_ptr<const RowBlendFont> rowBlend;

    void RowBlend(std::uint8_t* pixels) const { rowBlend->Draw(pixels, text, x, y, spacing, PlainColour); }
};

// The row blend leaves the pixels of the floor's replay, or the benchmark
// stops: its ratios are only worth reading for the same pixels.
void CheckRowBlend(const DrawCase& c) {
    std::vector<std::uint8_t> replayed(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    std::vector<std::uint8_t> blended(replayed.size());
    ReplayInk(replayed.data(), c.ink, PlainColour);
    c.RowBlend(blended.data());
    if (replayed != blended) std::abort();
}

std::uint8_t* ScreenPixels() { return platform::TheVga().framebuffer.Data(); }

// The 8-bit indexed surface: 640 x 480 bytes of the program's own, every
// colour number kept (mask 255).
std::uint8_t* IndexedPixels() {
    static std::vector<std::uint8_t> pixels(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    return pixels.data();
}

IndexedSurface TheIndexedSurface() { return IndexedSurface(IndexedPixels(), ScreenWidth, ScreenHeight, ScreenWidth, 255); }

// A font's entries made a table again at run time, with storage for its
// derived form, as a program that reads its glyphs while it runs makes one.
class CheckedAtRunTime {
public:
    explicit CheckedAtRunTime(const GlyphTable& font) {
        for (int byte = 0; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            if (font.HasEntry(character)) entries_.push_back({character, font.Lookup(character).Text()});
        }
        GlyphTableOptions options;
        options.baselineRow = font.BaselineRow();
        form_.resize(InkFormWords(entries_, options));
        options.inkFormStorage = form_;
        table_ = CheckGlyphTable(entries_, options).table;
        if (!table_ || !HasInkForm(*table_)) std::abort();
    }
    const GlyphTable& Table() const { return *table_; }

private:
    std::vector<GlyphEntry> entries_;
    std::vector<std::uint16_t> form_;
    std::optional<GlyphTable> table_;
};

// The plain colour's row of one font, text and surface against the floor:
// `draw(code)` draws the text.
template <class Draw>
void RegisterPlainCase(const std::shared_ptr<const DrawCase>& c, const std::string& suffix, std::uint8_t* (*pixelsOf)(),
                       Draw draw) {
    benchmark::RegisterBenchmark(("DrawText" + suffix).c_str(), [c, draw, pixelsOf](benchmark::State& state) {
        OpenScreen();
        std::uint8_t* pixels = pixelsOf();
        MeasureAgainstBoth(
            state, c->ink.size(), "x_floor", [&](int) { draw(PlainColour); },
            [&](int) { ReplayInk(pixels, c->ink, PlainColour); }, "x_row_blend", [&](int) { c->RowBlend(pixels); });
    });
}

// The three rows of one font, text and surface: `draw(code)` draws the text.
template <class Draw>
void RegisterSurfaceCase(const std::shared_ptr<const DrawCase>& c, const std::string& suffix, std::uint8_t* (*pixelsOf)(),
                         Draw draw) {
    RegisterPlainCase(c, suffix, pixelsOf, draw);
    benchmark::RegisterBenchmark(("Gradient" + suffix).c_str(), [c, draw](benchmark::State& state) {
        OpenScreen();
        MeasureAgainst(state, c->ink.size(), c->ink.size(), "x_plain", [&](int) { draw(GradientCode); },
                       [&](int) { draw(PlainColour); });
    });
    benchmark::RegisterBenchmark(("ReadModifyWrite" + suffix).c_str(), [c, draw](benchmark::State& state) {
        OpenScreen();
        MeasureAgainst(state, c->ink.size(), c->ink.size(), "x_plain", [&](int i) { draw(ReadModifyWriteCodes[i & 1]); },
                       [&](int) { draw(PlainColour); });
    });
}

void RegisterScreenCase(const std::shared_ptr<const DrawCase>& c, const std::string& suffix) {
    RegisterSurfaceCase(c, suffix, &ScreenPixels,
                        [c](std::int16_t code) { c->font->onScreen(c->text, c->x, c->y, code, c->spacing); });
}

void RegisterIndexedCase(const std::shared_ptr<const DrawCase>& c, const std::string& suffix) {
    RegisterSurfaceCase(c, suffix, &IndexedPixels, [c](std::int16_t code) {
        DrawTextWith(*c->font->table, c->text, c->x, c->y, code, c->spacing, TheIndexedSurface());
    });
}

void RegisterCheckedIndexedCase(const std::shared_ptr<const DrawCase>& c, const std::string& suffix) {
    const auto checked = std::make_shared<const CheckedAtRunTime>(*c->font->table);
    RegisterPlainCase(c, suffix, &IndexedPixels, [c, checked](std::int16_t code) {
        DrawTextWith(checked->Table(), c->text, c->x, c->y, code, c->spacing, TheIndexedSurface());
    });
}

void RegisterOurFonts() {
    for (const FontUnderTest& font : FontsUnderTest()) {
        const auto rowBlend = std::make_shared<const RowBlendFont>(*font.table);
        for (const BenchText& where : BenchTexts()) {
            auto c = std::make_shared<DrawCase>();
            c->font = &font;
            c->text = TextString(where.bytes);
            c->x = where.x;
            c->y = where.y;
            c->spacing = SpacingFor(*font.table, c->text, where);
            c->ink = Record(*font.table, c->text, where, c->spacing).offsets;
            c->rowBlend = rowBlend;
            CheckRowBlend(*c);
            const std::string rowsAndText = "/" + std::to_string(font.rows) + "/" + where.name;
            const std::string rows = "/" + std::to_string(font.rows);
            benchmark::RegisterBenchmark(("Floor" + rowsAndText).c_str(), [c](benchmark::State& state) {
                OpenScreen();
                std::uint8_t* pixels = ScreenPixels();
                MeasureAlone(state, c->ink.size(), [&](int) { ReplayInk(pixels, c->ink, PlainColour); });
            });
            benchmark::RegisterBenchmark(("RowBlend" + rowsAndText).c_str(), [c](benchmark::State& state) {
                OpenScreen();
                std::uint8_t* pixels = ScreenPixels();
                MeasureAgainst(state, c->ink.size(), c->ink.size(), "x_floor", [&](int) { c->RowBlend(pixels); },
                               [&](int) { ReplayInk(pixels, c->ink, PlainColour); });
            });
            RegisterScreenCase(c, rows + "/screen/" + where.name);
            RegisterIndexedCase(c, rows + "/indexed/" + where.name);
            RegisterCheckedIndexedCase(c, rows + "/indexed-checked/" + where.name);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterOurFonts();
    RegisterSpleenPeers();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
