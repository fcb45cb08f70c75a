// A font file as a table of ours (talmirex::fontfile): each of the four fonts
// exported with some spacing, read back from BDF, PCF and bitmap-only
// OpenType through LoadFontFile and drawn with spacing 0, puts its ink where
// the built-in font drawn with that spacing does; and on every surface of the
// library, under plain, gradient and read-modify-write colour codes, it
// leaves the very bytes the built-in font leaves; talmirex-render
// --font-file draws the picture of talmirex-render --font.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/FontFileTools.h"
#include "support/RecordingTarget.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"
#include "talmirex/fontfile/FontFile.h"

namespace talmirex {
namespace {

namespace fs = std::filesystem;

enum class Format { Bdf, Pcf, Otb };

std::string FormatName(Format format) {
    switch (format) {
        case Format::Bdf: return "Bdf";
        case Format::Pcf: return "Pcf";
        case Format::Otb: return "Otb";
    }
    return "";
}

// The font as talmirex-render --bdf writes it, in the format.
fs::path ExportedFont(int rows, int spacing, Format format) {
    const fs::path bdf = testing::TestFolder() / "font.bdf";
    const testing::ProgramResult run = testing::RunProgram(
        TALMIREX_RENDER_PATH,
        testing::Args({"--bdf", std::to_string(rows), "--spacing", std::to_string(spacing), "--output", bdf.string()}));
    EXPECT_TRUE(run.exited && run.exitCode == 0) << testing::Describe(run) << run.err;
    if (format == Format::Bdf) return bdf;
    const fs::path file = testing::TestFolder() / (format == Format::Pcf ? "font.pcf" : "font.otb");
    const bool made = format == Format::Pcf ? testing::MakePcf(bdf, file) : testing::MakeOtb({bdf}, file);
    return made ? file : fs::path();
}

std::string EveryEntry(const GlyphTable& font) {
    std::string text;
    for (int byte = 0; byte < 256; ++byte) {
        if (font.HasEntry(static_cast<std::uint8_t>(byte))) text += static_cast<char>(byte);
    }
    return text;
}

std::vector<testing::PixelCall> Drawn(const GlyphTable& font, const std::string& text, ColourCode code, int spacing) {
    testing::RecordingTarget target;
    DrawTextWith(font, TextString(text), 3, 30, code, static_cast<std::int16_t>(spacing), target);
    return target.calls;
}

struct LoadCase {
    int rows;
    int spacing;
    Format format;
    friend std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
        return out << c.rows << " rows, spacing " << c.spacing << ", " << FormatName(c.format);
    }
};

class LoadedFromAFile : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadedFromAFile, DrawsWithSpacing0WhereTheBuiltInFontDrawsWithItsSpacing) {
    const auto [rows, spacing, format] = GetParam();
    const GlyphTable& builtIn = *FontOfRows(rows);
    const fs::path file = ExportedFont(rows, spacing, format);
    ASSERT_FALSE(file.empty());
    const fontfile::LoadedFont loaded = fontfile::LoadFontFile(file.string());
    EXPECT_EQ(loaded.Table().BaselineRow(), builtIn.BaselineRow());
    const std::string text = EveryEntry(builtIn);
    EXPECT_EQ(EveryEntry(loaded.Table()), text);
    // Plain colour: the same pixels in the same order. (The bitmaps of the
    // OpenType file are cropped to their ink, so its glyphs' top rows, and
    // with them the gradients, differ from ours.)
    EXPECT_EQ(Drawn(loaded.Table(), text, 12, 0), Drawn(builtIn, text, 12, spacing));
    EXPECT_EQ(PenAdvance(loaded.Table(), text, 0), PenAdvance(builtIn, text, static_cast<std::int16_t>(spacing)));
    if (format != Format::Otb) {
        EXPECT_EQ(Drawn(loaded.Table(), text, 8015, 0), Drawn(builtIn, text, 8015, spacing));
    }
}

INSTANTIATE_TEST_SUITE_P(FontsAndFormats, LoadedFromAFile,
                         ::testing::Values(LoadCase{8, 1, Format::Bdf}, LoadCase{12, 0, Format::Pcf},
                                           LoadCase{16, 3, Format::Otb}, LoadCase{24, 2, Format::Bdf},
                                           LoadCase{8, 2, Format::Otb}, LoadCase{24, 1, Format::Pcf}),
                         [](const auto& testCase) {
                             return "Font" + std::to_string(testCase.param.rows) + "Spacing" +
                                    std::to_string(testCase.param.spacing) + FormatName(testCase.param.format);
                         });

constexpr int Width = 200;
constexpr int Height = 40;

// Draws with the loaded font and with the built-in one over the same bytes
// and compares what each leaves.
template <class Surface>
void LeavesTheBytesOfTheBuiltInFont(const char* name, std::ptrdiff_t stride, int strideRows,
                                    const std::function<Surface(void*)>& make, const GlyphTable& loaded,
                                    const GlyphTable& builtIn, int spacing) {
    for (const ColourCode code : {ColourCode{9}, ColourCode{8015}, ColourCode{1003}, ColourCode{257}, ColourCode{259}}) {
        SCOPED_TRACE(::testing::Message() << name << ", colour code " << code);
        std::vector<std::uint8_t> memory(static_cast<std::size_t>(stride * strideRows));
        for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 37 + 11);
        std::vector<std::uint8_t> expected = memory;
        // Across the left edge, so that the clip is met too.
        DrawTextWith(loaded, "Fox, jumps: 42?", -3, 12, code, 0, make(memory.data()));
        DrawTextWith(builtIn, "Fox, jumps: 42?", -3, 12, code, static_cast<std::int16_t>(spacing), make(expected.data()));
        EXPECT_EQ(memory, expected);
    }
}

TEST(LoadedFontOnEverySurface, LeavesTheBytesTheBuiltInFontLeaves) {
    constexpr int Spacing = 3;
    const fs::path file = ExportedFont(16, Spacing, Format::Bdf);
    const fontfile::LoadedFont font = fontfile::LoadFontFile(file.string());
    const GlyphTable& loaded = font.Table();
    // Loaded with the derived form, which stores its glyphs at the stride of
    // 640 as the built-in font's stores them.
    EXPECT_TRUE(HasInkForm(loaded));
    LeavesTheBytesOfTheBuiltInFont<IndexedSurface>(
        "indexed", Width, Height, [](void* m) { return IndexedSurface(m, Width, Height, Width); }, loaded, Font16, Spacing);
    LeavesTheBytesOfTheBuiltInFont<IndexedSurface>(
        "indexed, stride 640", 640, Height, [](void* m) { return IndexedSurface(m, Width, Height, 640); }, loaded, Font16,
        Spacing);
    LeavesTheBytesOfTheBuiltInFont<BitRowSurface>(
        "1-bit rows", Width / 8, Height, [](void* m) { return BitRowSurface(m, Width, Height, Width / 8); }, loaded,
        Font16, Spacing);
    LeavesTheBytesOfTheBuiltInFont<BitPageSurface>(
        "1-bit pages", Width, Height / 8, [](void* m) { return BitPageSurface(m, Width, Height, Width); }, loaded,
        Font16, Spacing);
    LeavesTheBytesOfTheBuiltInFont<Rgb565Surface>(
        "RGB565", 2 * Width, Height, [](void* m) { return Rgb565Surface(m, Width, Height, 2 * Width, GreyRampPalette); },
        loaded, Font16, Spacing);
    LeavesTheBytesOfTheBuiltInFont<Rgb565SwappedSurface>(
        "RGB565 swapped", 2 * Width, Height,
        [](void* m) { return Rgb565SwappedSurface(m, Width, Height, 2 * Width, ScreenDefaultPalette); }, loaded, Font16,
        Spacing);
    LeavesTheBytesOfTheBuiltInFont<Rgba8888Surface>(
        "RGBA8888", 4 * Width, Height,
        [](void* m) { return Rgba8888Surface(m, Width, Height, 4 * Width, ScreenDefaultPalette); }, loaded, Font16,
        Spacing);
}

// A loaded font handed on by moves (returned, held in a growing vector,
// assigned over another) draws what the font it came from drew: its table
// views entries and codes that move with it.
TEST(LoadedFontMoved, DrawsWhatItDrewBeforeTheMove) {
    constexpr int Spacing = 2;
    const fs::path file = ExportedFont(12, Spacing, Format::Bdf);
    const auto drawn = [](const GlyphTable& table) {
        std::vector<std::uint8_t> memory(640 * Height, 1);  // room for both strides
        DrawTextWith(table, "Fox, jumps: 42?", 2, 12, 257, 0, IndexedSurface(memory.data(), Width, Height, Width));
        DrawTextWith(table, "Fox", 2, 30, 9, 0, IndexedSurface(memory.data(), Width, Height, 640));
        return memory;
    };
    std::vector<std::uint8_t> expected;
    {
        const fontfile::LoadedFont first = fontfile::LoadFontFile(file.string());
        expected = drawn(first.Table());
    }
    std::vector<fontfile::LoadedFont> fonts;
    for (int i = 0; i < 5; ++i) fonts.push_back(fontfile::LoadFontFile(file.string()));  // moved as the vector grows
    fontfile::LoadedFont assigned = fontfile::LoadFontFile(ExportedFont(24, Spacing, Format::Bdf).string());
    assigned = std::move(fonts.front());
    fonts.erase(fonts.begin());
    EXPECT_EQ(drawn(assigned.Table()), expected);
    for (const fontfile::LoadedFont& font : fonts) EXPECT_EQ(drawn(font.Table()), expected);
}

struct PictureCase {
    int rows;
    int spacing;
    int colour;
    friend std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
        return out << c.rows << " rows, spacing " << c.spacing << ", colour " << c.colour;
    }
};

class RenderFontFile : public ::testing::TestWithParam<PictureCase> {};

// talmirex-render --font-file with our own BDF and spacing 0 draws the very
// picture of --font with the spacing the file was written with.
TEST_P(RenderFontFile, OfAnExportedFontGivesThePictureOfTheFont) {
    const auto [rows, spacing, colour] = GetParam();
    const fs::path file = ExportedFont(rows, spacing, Format::Bdf);
    const std::string text = "The quick brown fox: 42?";
    const fs::path fromFile = testing::TestFolder() / "from-file.png";
    const fs::path fromFont = testing::TestFolder() / "from-font.png";
    const testing::ProgramResult drawnFromFile = testing::RunProgram(
        TALMIREX_RENDER_PATH, testing::Args({"--font-file", file.string(), "--spacing", "0", "--colour",
                                             std::to_string(colour), "--output", fromFile.string(), text}));
    const testing::ProgramResult drawnFromFont = testing::RunProgram(
        TALMIREX_RENDER_PATH, testing::Args({"--font", std::to_string(rows), "--spacing", std::to_string(spacing),
                                             "--colour", std::to_string(colour), "--output", fromFont.string(), text}));
    ASSERT_TRUE(drawnFromFile.exited && drawnFromFile.exitCode == 0) << testing::Describe(drawnFromFile) << drawnFromFile.err;
    ASSERT_TRUE(drawnFromFont.exited && drawnFromFont.exitCode == 0) << testing::Describe(drawnFromFont);
    EXPECT_EQ(testing::ReadFile(fromFile), testing::ReadFile(fromFont));
}

INSTANTIATE_TEST_SUITE_P(Fonts, RenderFontFile,
                         ::testing::Values(PictureCase{8, 1, 15}, PictureCase{12, 2, 8015}, PictureCase{16, 3, 1003},
                                           PictureCase{24, 1, 4012}),
                         [](const auto& testCase) { return "Font" + std::to_string(testCase.param.rows); });

}  // namespace
}  // namespace talmirex
