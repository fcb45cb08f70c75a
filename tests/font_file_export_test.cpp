// The four fonts written out as BDF by talmirex-render --bdf, turned into PCF
// by bdftopcf and into bitmap-only OpenType by fontforge, and every file read back through
// FreeType: BDF and PCF give back every glyph's cell, pixels, offsets and
// advance; the OpenType file, whose bitmaps fontforge crops to their ink,
// gives back the ink and the advances. A text of every glyph laid out from
// each file puts its ink exactly where the drawing core does.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/FontFileTools.h"
#include "support/FreeTypeFace.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "support/RecordingTarget.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/fontfile/BdfExport.h"

namespace talmirex {
namespace {

namespace fs = std::filesystem;
using testing::FontGlyph;
using testing::FreeTypeFace;

enum class Format { Bdf, Pcf, Otb };

std::string ExtensionOf(Format format) {
    switch (format) {
        case Format::Bdf: return "bdf";
        case Format::Pcf: return "pcf";
        case Format::Otb: return "otb";
    }
    return "";
}

// Each font is exported with a spacing of its own, so that the advances show
// the spacing was applied: the default 1, none, and a wide one.
int SpacingOf(int rows) {
    switch (rows) {
        case 12: return 0;
        case 16: return 3;
        default: return 1;
    }
}

fs::path OutputDir() { return testing::TestFolder(); }

std::string ReadWhole(const fs::path& path) { return testing::ReadFile(path); }

// The font written out by talmirex-render --bdf (the default spacing left to
// it), then converted to the format, in the running test's folder.
// With `latin1`, the extended font of that size.
fs::path FontFile(int rows, Format format, bool latin1 = false) {
    const std::string name = "talmirex" + std::to_string(rows) + (latin1 ? "-latin1" : "");
    const fs::path bdf = OutputDir() / (name + ".bdf");
    const fs::path file = OutputDir() / (name + "." + ExtensionOf(format));
    std::vector<std::string> arguments{"--bdf", std::to_string(rows), "--output", bdf.string()};
    if (latin1) arguments.push_back("--latin1");
    if (SpacingOf(rows) != 1) arguments.insert(arguments.end(), {"--spacing", std::to_string(SpacingOf(rows))});
    const testing::ProgramResult run = testing::RunProgram(TALMIREX_RENDER_PATH, testing::Args(arguments));
    EXPECT_TRUE(run.exited && run.exitCode == 0 && run.err.empty()) << testing::Describe(run) << "\n" << run.err;
    if (!fs::exists(bdf)) return {};
    if (format == Format::Pcf && !testing::MakePcf(bdf, file)) return {};
    if (format == Format::Otb && !testing::MakeOtb({bdf}, file)) return {};
    return file;
}

// Every byte with an entry, in byte order: a text that shows the whole font.
std::string EveryGlyph(const GlyphTable& font) {
    std::string text;
    for (int byte = 0; byte < 256; ++byte) {
        if (font.HasEntry(static_cast<std::uint8_t>(byte))) text += static_cast<char>(byte);
    }
    return text;
}

// Where the drawing core puts the ink of `text` drawn from x 0 at y 1, so
// that font row r lies on screen row r.
std::set<std::pair<int, int>> DrawnInk(const GlyphTable& font, const std::string& text, int spacing) {
    testing::RecordingTarget target;
    DrawTextWith(font, TextString(text), 0, 1, 15, static_cast<std::int16_t>(spacing), target);
    std::set<std::pair<int, int>> ink;
    for (const testing::PixelCall& call : target.calls) ink.insert({call.x, call.y});
    return ink;
}

// The ink of one glyph's cell as the drawing core draws it, as (column,
// row offset from the cell's top row).
std::set<std::pair<int, int>> CellInk(const GlyphTable& font, std::uint8_t character) {
    std::set<std::pair<int, int>> ink;
    for (const auto& [x, y] : DrawnInk(font, std::string(1, static_cast<char>(character)), 0)) {
        ink.insert({x, y - font.Lookup(character).TopRow()});
    }
    return ink;
}

std::string Hex(int byte) {
    std::ostringstream text;
    text << std::hex << std::uppercase << byte << "h";
    return text.str();
}

struct ReadBackCase {
    int rows;
    Format format;
    bool latin1 = false;  // the extended font, whose marks in 80h to 9Fh are written as Unicode
    friend std::ostream& operator<<(std::ostream& out, const ReadBackCase& c) {
        return out << c.rows << (c.latin1 ? "-latin1." : ".") << ExtensionOf(c.format);
    }
};

class ReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(ReadBack, GivesBackEveryGlyph) {
    const auto [rows, format, latin1] = GetParam();
    const GlyphTable& font = latin1 ? *Latin1FontOfRows(rows) : *FontOfRows(rows);
    const int spacing = SpacingOf(rows);
    const fs::path path = FontFile(rows, format, latin1);
    ASSERT_FALSE(path.empty());
    const FreeTypeFace face(path.string());
    ASSERT_TRUE(face.Open()) << "FreeType cannot read " << path;
    ASSERT_EQ(face.Strikes(), 1);
    EXPECT_EQ(face.PixelSize(), rows);

    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        const std::optional<FontGlyph> glyph = face.Glyph(character);
        if (!font.HasEntry(character)) {
            EXPECT_FALSE(glyph) << "byte " << Hex(byte) << " has no entry but the file has a glyph for it";
            continue;
        }
        ASSERT_TRUE(glyph) << "byte " << Hex(byte) << " is missing";
        const GlyphCode code = font.Lookup(character);
        EXPECT_EQ(glyph->advance, code.Columns() + spacing) << "byte " << Hex(byte);
        if (format == Format::Otb) continue;  // cropped to the ink: the layout below compares it
        EXPECT_EQ(glyph->width, code.Columns()) << "byte " << Hex(byte);
        EXPECT_EQ(glyph->rows, code.Rows()) << "byte " << Hex(byte);
        EXPECT_EQ(glyph->left, 0) << "byte " << Hex(byte);
        EXPECT_EQ(glyph->top, rows - code.TopRow() + 1) << "byte " << Hex(byte);
        EXPECT_EQ(glyph->ink, CellInk(font, character)) << "byte " << Hex(byte);
    }

    // Laid out with the baseline on screen row `rows`, the file's ink lands
    // where DrawTextN puts it, every glyph after the first included.
    const std::string text = EveryGlyph(font);
    EXPECT_EQ(face.LayOut(text, rows), DrawnInk(font, text, spacing));
}

INSTANTIATE_TEST_SUITE_P(
    FontsAndFormats, ReadBack,
    ::testing::Values(ReadBackCase{8, Format::Bdf}, ReadBackCase{8, Format::Pcf}, ReadBackCase{8, Format::Otb},
                      ReadBackCase{12, Format::Bdf}, ReadBackCase{12, Format::Pcf}, ReadBackCase{12, Format::Otb},
                      ReadBackCase{16, Format::Bdf}, ReadBackCase{16, Format::Pcf}, ReadBackCase{16, Format::Otb},
                      ReadBackCase{24, Format::Bdf}, ReadBackCase{24, Format::Pcf}, ReadBackCase{24, Format::Otb},
                      ReadBackCase{8, Format::Bdf, true}, ReadBackCase{8, Format::Pcf, true},
                      ReadBackCase{12, Format::Bdf, true}, ReadBackCase{12, Format::Pcf, true},
                      ReadBackCase{16, Format::Bdf, true}, ReadBackCase{16, Format::Pcf, true},
                      ReadBackCase{16, Format::Otb, true}, ReadBackCase{24, Format::Bdf, true},
                      ReadBackCase{24, Format::Pcf, true}),
    [](const auto& testCase) {
        std::ostringstream name;
        name << "Font" << testCase.param.rows << (testCase.param.latin1 ? "Latin1" : "")
             << ExtensionOf(testCase.param.format);
        return name.str();
    });

struct PropertyCase {
    int rows;
    int ascent;
    int descent;
    friend std::ostream& operator<<(std::ostream& out, const PropertyCase& c) { return out << c.rows << " rows"; }
};

class Properties : public ::testing::TestWithParam<PropertyCase> {};

// The words of the BDF's first line that starts with `keyword`.
std::vector<std::string> HeaderLine(const std::string& bdf, const std::string& keyword) {
    std::istringstream lines(bdf);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(keyword + " ", 0) != 0) continue;
        std::vector<std::string> words;
        std::istringstream in(line);
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    }
    return {};
}

std::vector<std::string> XlfdFields(const std::string& name) {
    std::vector<std::string> fields;
    std::istringstream in(name);
    for (std::string field; std::getline(in, field, '-');) fields.push_back(field);
    return fields;  // fields[0] is the empty text before the leading '-'
}

TEST_P(Properties, DescribeTheFontConsistently) {
    const auto [rows, ascent, descent] = GetParam();
    const fs::path path = FontFile(rows, Format::Bdf);
    const FreeTypeFace face(path.string());
    ASSERT_TRUE(face.Open());
    EXPECT_EQ(face.IntegerProperty("FONT_ASCENT"), ascent);
    EXPECT_EQ(face.IntegerProperty("FONT_DESCENT"), descent);
    EXPECT_EQ(face.IntegerProperty("PIXEL_SIZE"), rows);
    EXPECT_EQ(face.IntegerProperty("POINT_SIZE"), rows * 10);  // decipoints: at 72 dpi a pixel is a point
    EXPECT_EQ(face.IntegerProperty("RESOLUTION_X"), 72);
    EXPECT_EQ(face.IntegerProperty("RESOLUTION_Y"), 72);
    EXPECT_EQ(face.StringProperty("SPACING"), "P");
    EXPECT_EQ(face.StringProperty("CHARSET_REGISTRY"), "ISO8859");
    EXPECT_EQ(face.StringProperty("CHARSET_ENCODING"), "1");
    EXPECT_EQ(face.IntegerProperty("DEFAULT_CHAR"), 32);  // the space draws as the default glyph does
    for (const char* credit : {"COPYRIGHT", "NOTICE"}) {
        const std::optional<std::string> text = face.StringProperty(credit);
        ASSERT_TRUE(text) << credit;
        EXPECT_NE(text->find("TALMIREX - font by Ostrevan - Quillant"), std::string::npos) << *text;
    }
    EXPECT_NE(face.StringProperty("NOTICE").value_or("").find("MIT License"), std::string::npos);

    const std::string bdf = ReadWhole(path);
    EXPECT_EQ(HeaderLine(bdf, "SIZE"),
              (std::vector<std::string>{"SIZE", std::to_string(rows), "72", "72"}));
    const std::vector<std::string> name = HeaderLine(bdf, "FONT");
    ASSERT_EQ(name.size(), 2U);
    const std::vector<std::string> fields = XlfdFields(name[1]);
    ASSERT_EQ(fields.size(), 15U) << name[1];
    EXPECT_EQ(fields[7], std::to_string(rows));         // PIXEL_SIZE
    EXPECT_EQ(fields[8], std::to_string(rows * 10));    // POINT_SIZE
    EXPECT_EQ(fields[9], "72");
    EXPECT_EQ(fields[10], "72");
    EXPECT_EQ(fields[11], "P");
    EXPECT_EQ(fields[12], std::to_string(face.IntegerProperty("AVERAGE_WIDTH").value_or(-1)));
    EXPECT_EQ(fields[13], "ISO8859");
    EXPECT_EQ(fields[14], "1");
}

// Rows 1 to 9, 13, 17 and 0 to 26; the baselines on rows 8, 12, 16, 24.
INSTANTIATE_TEST_SUITE_P(Fonts, Properties,
                         ::testing::Values(PropertyCase{8, 8, 1}, PropertyCase{12, 12, 1}, PropertyCase{16, 16, 1},
                                           PropertyCase{24, 25, 2}),
                         [](const auto& testCase) { return "Font" + std::to_string(testCase.param.rows); });

// A table whose space draws ink: the default glyph is written as a glyph of
// its own, at the first byte without an entry, and is the DEFAULT_CHAR.
TEST(DefaultChar, IsAGlyphOfItsOwnWhereTheSpaceDrawsInk) {
    static constexpr std::array<GlyphEntry, 2> Entries{{{0x20, "BBC1d"}, {0x41, "ABC1b"}}};
    static constexpr GlyphTable Table = GlyphTable::FromEntries(Entries);
    const fs::path path = OutputDir() / "inked-space.bdf";
    testing::WriteFile(path, fontfile::WriteBdf({&Table, 4, 1, "the test"}));
    const FreeTypeFace face(path.string());
    ASSERT_TRUE(face.Open());
    EXPECT_EQ(face.IntegerProperty("DEFAULT_CHAR"), 0);
    const std::optional<FontGlyph> space = face.Glyph(' ');
    ASSERT_TRUE(space);
    EXPECT_EQ(space->ink.size(), 4U);
    const std::optional<FontGlyph> defaultGlyph = face.Glyph(0x00);
    ASSERT_TRUE(defaultGlyph);
    EXPECT_EQ(defaultGlyph->width, 6);
    EXPECT_EQ(defaultGlyph->advance, 7);
    EXPECT_TRUE(defaultGlyph->ink.empty());
}

// The value of a line "KEY value..." of a BDF text, or "" without one.
std::string BdfLine(const std::string& bdf, const std::string& key) {
    std::istringstream lines(bdf);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
    }
    return "";
}

// Pixel sizes past what ten times an int holds are written as given, and
// one below 1 is refused: no size overflows on the way.
TEST(BdfExportSize, IsWrittenAsGivenAtAnySizeAndRefusedBelowOne) {
    static constexpr std::array<GlyphEntry, 1> Entries{{{0x41, "ABC1b"}}};
    static constexpr GlyphTable Table = GlyphTable::FromEntries(Entries);
    struct SizeCase {
        int pixelSize;
        const char* pointSize;  // or nullptr: refused
    };
    const std::vector<SizeCase> cases{{1, "10"},
                                      {214748364, "2147483640"},
                                      {214748365, "2147483650"},
                                      {std::numeric_limits<int>::max(), "21474836470"},
                                      {0, nullptr},
                                      {-1, nullptr},
                                      {std::numeric_limits<int>::min(), nullptr}};
    for (const SizeCase& c : cases) {
        if (c.pointSize == nullptr) {
            EXPECT_THROW(fontfile::WriteBdf({&Table, c.pixelSize, 1, ""}), fontfile::BdfExportError) << c.pixelSize;
            continue;
        }
        const std::string bdf = fontfile::WriteBdf({&Table, c.pixelSize, 1, ""});
        EXPECT_EQ(BdfLine(bdf, "POINT_SIZE"), c.pointSize) << c.pixelSize;
        EXPECT_EQ(BdfLine(bdf, "PIXEL_SIZE"), std::to_string(c.pixelSize));
    }
}

// A baseline on the highest and the lowest row a code can name, with glyphs
// on both rows: ascent and descent span all 191 rows between them.
TEST(BdfExportBaseline, OnTheEdgeRowsGivesTheRowsBetween) {
    static constexpr std::array<GlyphEntry, 2> Entries{{{0x41, "AAA1a"}, {0x42, "A\xFF\xFF" "1a"}}};
    struct BaselineCase {
        int baseline;
        const char* ascent;
        const char* descent;
        const char* lowGlyphBox;  // B's BBX, on row 190
    };
    for (const BaselineCase& c : {BaselineCase{0, "1", "190", "1 1 0 -190"}, BaselineCase{190, "191", "0", "1 1 0 0"}}) {
        GlyphTableOptions options;
        options.baselineRow = c.baseline;
        const GlyphTableCheck checked = CheckGlyphTable(Entries, options);
        ASSERT_TRUE(checked.table) << Describe(checked.problem);
        const std::string bdf = fontfile::WriteBdf({&*checked.table, 8, 1, ""});
        EXPECT_EQ(BdfLine(bdf, "FONT_ASCENT"), c.ascent) << c.baseline;
        EXPECT_EQ(BdfLine(bdf, "FONT_DESCENT"), c.descent) << c.baseline;
        const std::string afterB = bdf.substr(bdf.find("ENCODING 66"));
        EXPECT_EQ(BdfLine(afterB, "BBX"), c.lowGlyphBox) << c.baseline;
    }
}

// The 8-row double quote is 1 column wide: with spacing -2 its advance
// would be -1 (the first byte in order of such glyphs).
TEST(BdfExportTool, RefusesASpacingThatMakesAnAdvanceNegative) {
    const fs::path bdf = OutputDir() / "talmirex8.bdf";
    const testing::ProgramResult run = testing::RunProgram(
        TALMIREX_RENDER_PATH, testing::Args({"--bdf", "8", "--spacing", "-2", "--output", bdf.string()}));
    EXPECT_TRUE(run.exited && run.exitCode == 2) << testing::Describe(run);
    EXPECT_NE(run.err.find("glyph 22 (double quote) is 1 column(s) wide"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("advance would be -1"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(bdf));
}

}  // namespace
}  // namespace talmirex
