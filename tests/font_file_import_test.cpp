// Bitmap fonts read into glyph pictures and codes of ours: the four fonts
// exported by talmirex-render --bdf with spacing 0 and read back by
// talmirex-glyph-encoder --from-font give the same GlyphCode for every byte,
// from BDF and from PCF; a small BDF written here shows the rules (rows from
// FONT_ASCENT, cells as wide as the advance, stretches over 159 pixels
// split); and every kind of bad file is refused by both tools that read font
// files, with exit code 2, a message that names the file and the glyph, and
// nothing written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/FontFileTools.h"
#include "support/Missing.h"
#include "support/RunProgram.h"
#include "support/RecordingTarget.h"
#include "support/TestFolder.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/fontfile/BdfExport.h"
#include "talmirex/fontfile/FontFileImport.h"
#include "talmirex/glyphsource/GlyphSource.h"

namespace talmirex {
namespace {

namespace fs = std::filesystem;
using fontfile::FontFileContents;
using fontfile::FontFileRequest;

fs::path Folder() { return testing::TestFolder(); }

bool Succeeded(const testing::ProgramResult& run) {
    EXPECT_TRUE(run.exited && run.exitCode == 0 && run.err.empty()) << testing::Describe(run) << "\n" << run.err;
    return run.exited && run.exitCode == 0;
}

// The font as talmirex-render --bdf writes it.
fs::path ExportedBdf(int rows, int spacing) {
    const fs::path path = Folder() / ("talmirex" + std::to_string(rows) + ".bdf");
    Succeeded(testing::RunProgram(TALMIREX_RENDER_PATH, testing::Args({"--bdf", std::to_string(rows), "--spacing",
                                                                       std::to_string(spacing), "--output",
                                                                       path.string()})));
    return path;
}

// The codes of the picture file talmirex-glyph-encoder --from-font makes of
// a font file, by byte.
std::map<int, std::string> ImportedCodes(const fs::path& file) {
    const fs::path pictures = Folder() / (file.filename().string() + ".txt");
    if (!Succeeded(testing::RunProgram(TALMIREX_ENCODER_PATH,
                                       testing::Args({"--from-font", file.string(), "--output", pictures.string()})))) {
        return {};
    }
    std::map<int, std::string> codes;
    for (const glyphsource::FontEntry& entry : glyphsource::EncodeFontFile(pictures.string())) {
        codes[entry.character] = entry.code;
    }
    return codes;
}

// Where the drawing core puts the ink of one glyph drawn at x 0, y 1, so
// that font row r lies on screen row r.
std::set<std::pair<int, int>> InkOf(std::string_view code) {
    const std::array<GlyphEntry, 1> entries{{{'G', code}}};
    const GlyphTableCheck checked = CheckGlyphTable(entries);
    EXPECT_TRUE(checked.table) << Describe(checked.problem);
    if (!checked.table) return {};
    testing::RecordingTarget target;
    DrawTextWith(*checked.table, "G", 0, 1, 15, 0, target);
    std::set<std::pair<int, int>> ink;
    for (const testing::PixelCall& call : target.calls) ink.insert({call.x, call.y});
    return ink;
}

// PcfGz: the PCF gzip-compressed, as X11's font folders keep them.
enum class Format { Bdf, Pcf, PcfGz };

std::string NameOf(Format format) {
    switch (format) {
        case Format::Bdf: return "Bdf";
        case Format::Pcf: return "Pcf";
        case Format::PcfGz: return "PcfGz";
    }
    return "?";
}

struct RoundTripCase {
    int rows;
    Format format;
    friend std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) {
        return out << c.rows << " " << NameOf(c.format);
    }
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, GivesBackTheSameGlyphCodeForEveryByte) {
    const auto [rows, format] = GetParam();
    const GlyphTable& font = *FontOfRows(rows);
    fs::path file = ExportedBdf(rows, 0);
    if (format != Format::Bdf) {
        const fs::path pcf = Folder() / ("talmirex" + std::to_string(rows) + ".pcf");
        ASSERT_TRUE(testing::MakePcf(file, pcf));
        file = pcf;
    }
    if (format == Format::PcfGz) {
        const fs::path gz = Folder() / ("talmirex" + std::to_string(rows) + ".pcf.gz");
        testing::WriteGzip(gz, testing::ReadFile(file));
        file = gz;
    }
    const std::map<int, std::string> imported = ImportedCodes(file);
    for (int byte = 0x20; byte <= 0x7E; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        const auto found = imported.find(byte);
        if (!font.HasEntry(character)) {
            EXPECT_EQ(found, imported.end()) << "byte " << byte << " has no entry but was imported";
            continue;
        }
        ASSERT_NE(found, imported.end()) << "byte " << byte << " was not imported";
        const GlyphCode original = font.Lookup(character);
        const GlyphCode back(found->second);
        if (original.CoveredCells() < original.Columns() * original.Rows() && original.CoveredCells() > 1) {
            // The 8-row "@" leaves its last three cells to no run; a picture
            // cannot tell those from blank cells, so they come back as a run.
            EXPECT_EQ(back.Text().substr(0, 4), original.Text().substr(0, 4)) << "byte " << byte;
            EXPECT_EQ(InkOf(back.Text()), InkOf(original.Text())) << "byte " << byte;
            continue;
        }
        EXPECT_EQ(found->second, original.Text()) << "byte " << byte;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, RoundTrip,
                         ::testing::Values(RoundTripCase{8, Format::Bdf}, RoundTripCase{12, Format::Bdf},
                                           RoundTripCase{16, Format::Bdf}, RoundTripCase{24, Format::Bdf},
                                           RoundTripCase{8, Format::Pcf}, RoundTripCase{12, Format::Pcf},
                                           RoundTripCase{16, Format::Pcf}, RoundTripCase{24, Format::Pcf},
                                           RoundTripCase{8, Format::PcfGz}, RoundTripCase{24, Format::PcfGz}),
                         [](const auto& testCase) {
                             return "Font" + std::to_string(testCase.param.rows) + NameOf(testCase.param.format);
                         });

// A BDF font as a font editor writes one, glyph by glyph.
struct FixtureGlyph {
    int encoding;
    int advance;
    int xOffset;  // of the bitmap from the origin
    int yOffset;  // of its bottom row from the baseline
    std::vector<std::string> rows;  // '#' ink, '.' blank; every row as wide as the first
};

std::string FixtureBdf(int pixelSize, int ascent, int descent, const std::vector<FixtureGlyph>& glyphs) {
    std::ostringstream out;
    out << "STARTFONT 2.1\n"
        << "FONT -Test-Fixture-Medium-R-Normal--" << pixelSize << "-" << pixelSize * 10 << "-72-72-P-50-ISO8859-1\n"
        << "SIZE " << pixelSize << " 72 72\n"
        << "FONTBOUNDINGBOX 40 " << ascent + descent << " 0 " << -descent << "\n"
        << "STARTPROPERTIES 3\n"
        << "PIXEL_SIZE " << pixelSize << "\nFONT_ASCENT " << ascent << "\nFONT_DESCENT " << descent << "\n"
        << "ENDPROPERTIES\n"
        << "CHARS " << glyphs.size() << "\n";
    for (const FixtureGlyph& glyph : glyphs) {
        const int width = glyph.rows.empty() ? 0 : static_cast<int>(glyph.rows[0].size());
        out << "STARTCHAR g" << glyph.encoding << "\nENCODING " << glyph.encoding << "\nSWIDTH 500 0\nDWIDTH "
            << glyph.advance << " 0\nBBX " << width << " " << glyph.rows.size() << " " << glyph.xOffset << " "
            << glyph.yOffset << "\nBITMAP\n";
        for (const std::string& row : glyph.rows) {
            std::string hex;
            for (std::size_t start = 0; start < row.size(); start += 8) {
                unsigned value = 0;
                for (std::size_t bit = 0; bit < 8 && start + bit < row.size(); ++bit) {
                    if (row[start + bit] == '#') value |= 0x80u >> bit;
                }
                static constexpr char Digits[] = "0123456789ABCDEF";
                hex += Digits[value >> 4];
                hex += Digits[value & 15];
            }
            out << hex << "\n";
        }
        out << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
    return out.str();
}

fs::path WriteFixture(const std::string& name, const std::string& bdf) {
    const fs::path path = Folder() / name;
    testing::WriteFile(path, bdf);
    return path;
}

std::vector<std::string> Repeat(std::size_t count, const std::string& row) { return std::vector<std::string>(count, row); }

// Ascent 6 of pixel size 8: the baseline is row 6.
TEST(ImportFixture, FollowsTheRules) {
    const fs::path file = WriteFixture(
        "editor.bdf",
        FixtureBdf(8, 6, 2,
                   {
                       // From row 1, its bitmap one column right of the origin, inside an advance of 5.
                       {0x41, 5, 1, 0, {".#.", "#.#", "###", "#.#", "#.#", "#.#"}},
                       // A tail two rows below the baseline.
                       {0x67, 4, 0, -2, {"###", "#.#", "###", "..#", "###"}},
                       // No bitmap at all: one blank row on the baseline.
                       {0x20, 4, 0, 0, {}},
                       // 20 columns x 8 rows of ink: 160 pixels, one more than a run holds.
                       {0x57, 20, 0, -2, Repeat(8, std::string(20, '#'))},
                       // A printable byte past ASCII: read, as the character it stands for.
                       {0xE9, 4, 0, 0, {"#"}},
                       // A control byte: not read.
                       {0x01, 4, 0, 0, {"#"}},
                   }));
    const FontFileContents contents = fontfile::ReadFontFile(file.string(), {});
    EXPECT_EQ(contents.pixelSize, 8);
    EXPECT_EQ(contents.baselineRow, 6);
    const std::string pictures = fontfile::PictureFileOf(contents);
    for (const char* block : {"glyph 41 5x1-6 A\n..#..\n.#.#.\n.###.\n.#.#.\n.#.#.\n.#.#.\n",
                              "glyph 67 4x4-8 g\n###.\n#.#.\n###.\n..#.\n###.\n", "glyph 20 4x6-6 space\n....\n",
                              "glyph 57 20x1-8 W\n", "glyph E9 4x6-6 \u00E9\n#...\n"}) {
        EXPECT_NE(pictures.find(block), std::string::npos) << block << "\nnot in\n" << pictures;
    }
    EXPECT_EQ(pictures.find("glyph 01"), std::string::npos);

    // The same from the file's bytes in memory (the fuzz target's way in).
    const std::string bytes = testing::ReadFile(file);
    const FontFileContents fromMemory = fontfile::ReadFontBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), file.string(), {});
    EXPECT_EQ(fontfile::PictureFileOf(fromMemory), pictures);

    const std::map<int, std::string> codes = ImportedCodes(file);
    ASSERT_EQ(codes.size(), 5U);
    EXPECT_EQ(codes.at(0x20), "DGG0a");
    EXPECT_EQ(codes.at(0x57), std::string("TBI1") + static_cast<char>(0xFF) + static_cast<char>(0x60) + "a");
}

// A checkerboard: every pixel its own run, more runs than a code holds.
std::vector<std::string> Checkerboard(int size) {
    std::vector<std::string> rows;
    for (int row = 0; row < size; ++row) {
        std::string line;
        for (int column = 0; column < size; ++column) line += (row + column) % 2 == 0 ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// How the tools are run on a bad font: as the test runs, or without the
// power to read past a file's permissions, which root has (setpriv drops it).
enum class Reader { AsTheTest, BoundByPermissions };

struct BadFont {
    const char* name;
    std::function<fs::path()> make;  // writes the file, returns its path
    std::optional<int> pixelSize;
    std::vector<std::string> said;   // each is in the message, beside the file's name
    std::vector<std::string> notSaid = {};
    Reader reader = Reader::AsTheTest;
    bool absent = false;             // nothing at the path, on purpose
    friend std::ostream& operator<<(std::ostream& out, const BadFont& c) { return out << c.name; }
};

// The table directory of an OpenType file: where the table `tag` starts.
std::size_t TableOffset(const std::string& otb, std::string_view tag) {
    const auto byte = [&](std::size_t at) { return static_cast<std::size_t>(static_cast<unsigned char>(otb.at(at))); };
    const std::size_t tables = byte(4) << 8 | byte(5);
    for (std::size_t entry = 12; entry < 12 + 16 * tables; entry += 16) {
        if (otb.compare(entry, 4, tag) != 0) continue;
        return byte(entry + 8) << 24 | byte(entry + 9) << 16 | byte(entry + 10) << 8 | byte(entry + 11);
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// The first `length` bytes of `file`, as a copy that a broken transfer left.
fs::path CutShort(const fs::path& file, std::size_t length, const std::string& name) {
    const fs::path cut = Folder() / name;
    testing::WriteFile(cut, testing::ReadFile(file).substr(0, length));
    return cut;
}

fs::path ExportedOtb(int rows) {
    const fs::path path = Folder() / ("talmirex" + std::to_string(rows) + ".otb");
    testing::MakeOtb({ExportedBdf(rows, 1)}, path);
    return path;
}

fs::path ExportedPcf(int rows) {
    const fs::path path = Folder() / ("talmirex" + std::to_string(rows) + ".pcf");
    testing::MakePcf(ExportedBdf(rows, 1), path);
    return path;
}

fs::path Gzipped(const fs::path& file, std::size_t zerosAfter = 0) {
    const fs::path path = fs::path(file.string() + ".gz");
    testing::WriteGzip(path, testing::ReadFile(file), zerosAfter);
    return path;
}

std::string SystemReason(int error) { return std::strerror(error); }

fs::path Fixture(const std::string& name, std::vector<FixtureGlyph> glyphs, int pixelSize = 8, int ascent = 6) {
    return WriteFixture(name + ".bdf", FixtureBdf(pixelSize, ascent, 2, glyphs));
}

std::vector<BadFont> BadFonts() {
    return {
        {"NotAFont", [] { return WriteFixture("notes.txt", "just some words\n"); }, {}, {"FreeType cannot read it"}},
        {"ScalableWithoutStrikes",
         [] {
             const fs::path path = Folder() / "outlines.ttf";
             testing::MakeScalableFont(path);
             return path;
         },
         {},
         {"scalable font without bitmap strikes"}},
        {"PixelSizeItLacks", [] { return ExportedBdf(8, 1); }, 9, {"no strike of pixel size 9", "its pixel sizes: 8"}},
        {"SeveralStrikesAndNoPixelSize",
         [] {
             const fs::path path = Folder() / "two-strikes.otb";
             testing::MakeOtb({ExportedBdf(8, 1), ExportedBdf(16, 1)}, path);
             return path;
         },
         {},
         {"2 bitmap strikes", "8, 16", "--pixel-size"}},
        {"CodeOver255Bytes", [] { return Fixture("busy", {{0x23, 17, 0, -11, Checkerboard(17)}}); }, {},
         {"glyph 23 \"#\"", "293 characters", "255"}},
        {"TallerThanTheEncoderTakes",
         [] {
             std::vector<std::string> rows(200, ".");
             rows.front() = rows.back() = "#";
             return Fixture("tall", {{0x7C, 1, 0, -194, rows}});
         },
         {},
         {"glyph 7C \"|\"", "taller than the encoder can take"}},
        {"NoneOfTheBytes", [] { return Fixture("controls", {{0x7F, 4, 0, 0, {"#"}}, {0x01, 4, 0, 0, {"#"}}}); }, {},
         {"none of the bytes", "20 (space)", "FF"}},
        {"InkLeftOfTheOrigin", [] { return Fixture("left", {{0x41, 4, -1, 0, {"##"}}}); }, {},
         {"glyph 41 \"A\"", "left of its origin"}},
        {"InkPastTheAdvance", [] { return Fixture("right", {{0x42, 3, 0, 0, {"....#"}}}); }, {},
         {"glyph 42 \"B\"", "past its advance of 3"}},
        // Ascent 6 in a font of pixel size 8: row 1 is 6 rows up; 8 rows up is above row 0.
        {"InkAboveRowZero", [] { return Fixture("high", {{0x43, 2, 0, 0, Repeat(8, "#")}}); }, {},
         {"glyph 43 \"C\"", "above row 0"}},
        // Cut inside its first tables, FreeType misses one of them.
        {"OtbCutShortInItsHeaders", [] { return CutShort(ExportedOtb(8), 300, "headers.otb"); }, {},
         {"is damaged or cut short: it has 300 bytes", "past the end: ", "FreeType cannot read it as a font ("}},
        // Cut where its bitmaps start, it still has an (empty) outline table.
        {"OtbCutShortBeforeItsStrikes",
         [] {
             const fs::path otb = ExportedOtb(8);
             return CutShort(otb, TableOffset(testing::ReadFile(otb), "EBDT"), "strikes.otb");
         },
         {},
         {"is damaged or cut short", "EBDT, EBLC", "FreeType finds no bitmap strike in it"},
         {"scalable"}},
        {"PcfCutShort",
         [] {
             const fs::path pcf = ExportedPcf(8);
             return CutShort(pcf, fs::file_size(pcf) / 2, "half.pcf");
         },
         {},
         {"is damaged or cut short", "past the end: ", "bitmaps"}},
        {"Directory",
         [] {
             const fs::path path = Folder() / "fonts";
             fs::create_directory(path);
             return path;
         },
         {},
         {"is a directory, not a font file"}},
        // Without a writer: opened as a file is, it would hold the reader for ever.
        {"Fifo",
         [] {
             const fs::path path = Folder() / "fifo";
             EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << SystemReason(errno);
             return path;
         },
         {},
         {"is a FIFO (named pipe), not a font file"}},
        {"CharacterDevice", [] { return fs::path("/dev/zero"); }, {}, {"is a character device, not a font file"}},
        {"Missing", [] { return Folder() / "missing.bdf"; }, {},
         {"cannot be opened: " + SystemReason(ENOENT)}, {}, Reader::AsTheTest, true},
        {"SymlinkLoop",
         [] {
             const fs::path path = Folder() / "loop.bdf";
             fs::create_symlink("loop.bdf", path);
             return path;
         },
         {},
         {"cannot be opened: " + SystemReason(ELOOP)}},
        {"Unreadable",
         [] {
             const fs::path path = ExportedBdf(8, 1);
             fs::permissions(path, fs::perms::none);
             return path;
         },
         {},
         {"cannot be opened: " + SystemReason(EACCES)},
         {},
         Reader::BoundByPermissions},
        // Refused by its size alone: nothing of it is read.
        {"LargerThanAFontFileMayBe",
         [] {
             const fs::path path = Folder() / "huge.bdf";
             testing::WriteFile(path, "STARTFONT 2.1\n");
             fs::resize_file(path, fontfile::MaxFontFileBytes + 1);
             return path;
         },
         {},
         {"is " + std::to_string(fontfile::MaxFontFileBytes + 1) + " bytes, more than a font file may have (32 MiB)"}},
        // A real font, then zeros: some 30 KiB that unpack past the limit.
        {"GzipUnpackingPastTheLimit", [] { return Gzipped(ExportedPcf(8), fontfile::MaxFontFileBytes); }, {},
         {"unpacks (gzip) to more than a font file may have (32 MiB)"}},
        {"GzipTwice", [] { return Gzipped(Gzipped(ExportedPcf(8))); }, {}, {"is compressed twice (gzip, then gzip)"}},
    };
}

class BadFontFiles : public ::testing::TestWithParam<BadFont> {};

constexpr const char* SetprivPath = "/usr/bin/setpriv";

// What a tool said about the bad font, or why it did not fail as it should:
// exit code 2, the message on standard error beginning with the tool's name
// and the file's, and the output file it was given left as it was.
std::string Refusal(const std::string& tool, std::vector<std::string> arguments, const fs::path& file,
                    const BadFont& bad) {
    const fs::path output = Folder() / "output";
    testing::WriteFile(output, "kept\n");
    arguments.insert(arguments.end(), {file.string(), "--output", output.string()});
    if (bad.pixelSize) arguments.insert(arguments.end(), {"--pixel-size", std::to_string(*bad.pixelSize)});
    std::string program = tool;
    if (bad.reader == Reader::BoundByPermissions && ::geteuid() == 0) {
        arguments.insert(arguments.begin(), {"--bounding-set=-dac_override,-dac_read_search",
                                             "--inh-caps=-dac_override,-dac_read_search", tool});
        program = SetprivPath;
    }
    const testing::ProgramResult run = testing::RunProgram(program, testing::Args(arguments));
    EXPECT_TRUE(run.exited && run.exitCode == 2) << tool << ": " << testing::Describe(run);
    EXPECT_EQ(testing::ReadFile(output), "kept\n") << tool << " wrote its output";
    EXPECT_TRUE(run.out.empty()) << run.out;
    const std::string prefix = fs::path(tool).filename().string() + ": " + file.string() + ": ";
    EXPECT_EQ(run.err.rfind(prefix, 0), 0U) << run.err;
    return run.err;
}

TEST_P(BadFontFiles, AreRefusedNamingTheFileAndGlyphWithNothingWritten) {
    const BadFont& bad = GetParam();
    if (bad.reader == Reader::BoundByPermissions && ::geteuid() == 0 && !fs::exists(SetprivPath)) {
        TALMIREX_SKIP_MISSING("setpriv") << " (util-linux), to read a file as one without root's override would";
    }
    const fs::path file = bad.make();
    ASSERT_TRUE(bad.absent || fs::exists(fs::symlink_status(file))) << file;
    const std::string imported = Refusal(TALMIREX_ENCODER_PATH, {"--from-font"}, file, bad);
    const std::string drawn = Refusal(TALMIREX_RENDER_PATH, {"--spacing", "0", "Hello", "--font-file"}, file, bad);
    for (const std::string& message : {imported, drawn}) {
        for (const std::string& part : bad.said) EXPECT_NE(message.find(part), std::string::npos) << message;
        for (const std::string& part : bad.notSaid) EXPECT_EQ(message.find(part), std::string::npos) << message;
        // FreeType's errors come in its own words, never as a bare number.
        EXPECT_EQ(message.find("FreeType error"), std::string::npos) << message;
    }
}

struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* said;
    friend std::ostream& operator<<(std::ostream& out, const ArgumentCase& c) { return out << c.name; }
};

class FromFontArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(FromFontArguments, ThatDoNotGoTogetherAreAUsageError) {
    const fs::path output = Folder() / "out.txt";
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "out.txt") argument = output.string();
    }
    const testing::ProgramResult run = testing::RunProgram(TALMIREX_ENCODER_PATH, testing::Args(arguments));
    EXPECT_TRUE(run.exited && run.exitCode == 2) << testing::Describe(run);
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Encoder, FromFontArguments,
    ::testing::Values(ArgumentCase{"PixelSizeWithoutFromFont", {"--pixel-size", "8", "--table", "F", "--output", "out.txt", "p.txt"},
                                   "--pixel-size goes with --from-font"},
                      ArgumentCase{"FromFontAndTable", {"--from-font", "f.bdf", "--table", "F", "--output", "out.txt"},
                                   "--table and --from-font do not go together"},
                      ArgumentCase{"FromFontAndPictures", {"--from-font", "f.bdf", "--output", "out.txt", "p.txt"},
                                   "it reads none"},
                      ArgumentCase{"PixelSizeNotANumber", {"--from-font", "f.bdf", "--pixel-size", "big", "--output", "out.txt"},
                                   "--pixel-size needs a whole number"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(Imports, BadFontFiles, ::testing::ValuesIn(BadFonts()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace talmirex
