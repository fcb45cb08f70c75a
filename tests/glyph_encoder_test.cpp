// The glyph encoder on small picture files: the header and start state, runs
// walked column by column, longer stretches split, parse errors that name the
// file, line and glyph, and pictures of glyphs whose codes are known; then
// the built program on files a user may hand it by mistake.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RecordingTarget.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/glyphsource/GlyphSource.h"

namespace talmirex::glyphsource {
namespace {

std::string Runs(std::initializer_list<int> lengths) {
    std::string runs;
    for (const int length : lengths) runs += static_cast<char>(0x60 + length);
    return runs;
}

// The message of the error that encoding `text` throws, or "" if none.
std::string ErrorOf(const std::string& text) {
    try {
        EncodeFont(text, "pictures.txt");
    } catch (const GlyphSourceError& error) {
        return error.what();
    }
    return "";
}

// A picture of `columns` x `rows` cells, blank but for the ink cells given
// as (column, row offset).
std::string PictureRows(int columns, int rows, const std::vector<std::pair<int, int>>& ink) {
    std::vector<std::string> lines(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
    for (const auto& [column, row] : ink) lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = '#';
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

struct EncodeCase {
    const char* name;
    std::string pictures;
    std::string code;
    friend std::ostream& operator<<(std::ostream& out, const EncodeCase& testCase) { return out << testCase.name; }
};

class Encoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encoding, GivesTheCode) {
    const auto entries = EncodeFont(GetParam().pictures, "pictures.txt");
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Encoding,
    ::testing::Values(
        // Column 0 then column 1, each top to bottom; the first cell sets the start state.
        EncodeCase{"StartsWithInk", "glyph 41 2x0-2 A\n#.\n#.\n##\n", "BAC1" + Runs({3, 2, 1})},
        EncodeCase{"StartsBlank", "glyph 41 2x0-2 A\n.#\n#.\n##\n", "BAC0" + Runs({1, 3, 1, 1})},
        // The ink at the foot of column 0 goes on at the top of column 1: one run.
        EncodeCase{"RunWrapsIntoTheNextColumn", "glyph 41 2x3-5 A\n##\n#.\n#.\n", "BDF1" + Runs({4, 2})},
        EncodeCase{"OneRowCell", "glyph 2D 4x7-7 minus\n####\n", "DHH1" + Runs({4})},
        // Without ink, as the fonts' own blank glyphs: one blank pixel.
        EncodeCase{"AllBlank", "glyph 20 3x1-2 space\n...\n...\n", "CBC0" + Runs({1})},
        // The longest run one character holds: 159 blank pixels, FFh.
        EncodeCase{"StretchOf159", "glyph 41 2x1-80 A\n" + PictureRows(2, 80, {{1, 79}}),
                   std::string("BB") + static_cast<char>('A' + 80) + "0" + Runs({159, 1})},
        // Hex digits and comment lines around the blocks are fine, upper or lower case.
        EncodeCase{"CommentsAndLowerCaseHex", "; the letter\n\nglyph 4e 1x1-1 N\n#\n\n; done\n", "ABB1" + Runs({1})}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(EncodingFont, KeepsFileOrderAndResolvesDefaultAndSame) {
    const auto entries = EncodeFont(
        "glyph 6C 1x1-3 l\n#\n#\n#\n\n"
        "same 49 as 6C\n\n"
        "default 20\n",
        "pictures.txt");
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].character, 0x6C);
    EXPECT_EQ(entries[1].character, 0x49);
    EXPECT_EQ(entries[1].kind, EntryKind::Same);
    EXPECT_EQ(entries[1].code, entries[0].code);
    EXPECT_EQ(entries[2].character, 0x20);
    EXPECT_EQ(entries[2].code, "FDH0a");
}

// Found by fuzzing the parser: "same" may name a byte whose entry is
// "default", and then takes the default code.
TEST(EncodingFont, SameAsADefaultEntryTakesTheDefaultCode) {
    const auto entries = EncodeFont("default 20\n\nsame 94 as 20\n", "pictures.txt");
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[1].kind, EntryKind::Same);
    EXPECT_EQ(entries[1].code, DefaultCode);
}

TEST(EncodingFont, LinesOfBlanksOfAnyKindSeparateBlocks) {
    // Form feeds and vertical tabs are blanks, as spaces and tabs are.
    const auto entries = EncodeFont("\f\nglyph 41 1x1-1 A\n#\n \f \n\v\nglyph\v42\f1x1-1 B\n.\n\v", "pictures.txt");
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[1].character, 0x42);
}

TEST(EncodingLimits, AStretchOver159IsSplitByARunOfNoPixels) {
    // Column 0 is ink on rows 1 to 40; the blank from column 0, row 41 runs
    // through column 1 and down column 2 to row 40: 160 pixels, then 40 ink.
    std::vector<std::pair<int, int>> ink;
    for (int row = 0; row < 40; ++row) ink.push_back({0, row});
    for (int row = 40; row < 80; ++row) ink.push_back({2, row});
    const auto entries = EncodeFont("glyph 4D 3x1-80 M\n" + PictureRows(3, 80, ink), "pictures.txt");
    ASSERT_EQ(entries.size(), 1U);
    const std::string code = entries[0].code;
    EXPECT_EQ(code, std::string("CB") + static_cast<char>('A' + 80) + "1" + Runs({40, 159}) + static_cast<char>(0x60) + Runs({1, 40}));

    // The decoder reads the run of no pixels: the code draws the picture.
    const std::array<GlyphEntry, 1> table{{{'M', code}}};
    const GlyphTableCheck checked = CheckGlyphTable(table);
    ASSERT_TRUE(checked.table) << Describe(checked.problem);
    testing::RecordingTarget target;
    DrawTextWith(*checked.table, "M", 0, 1, 15, 0, target);  // row r lands on screen row r
    std::set<std::pair<int, int>> drawn;
    for (const testing::PixelCall& call : target.calls) drawn.insert({call.x, call.y - 1});
    EXPECT_EQ(drawn, (std::set<std::pair<int, int>>(ink.begin(), ink.end())));
}

struct ErrorCase {
    const char* name;
    std::string pictures;
    std::vector<std::string> said;  // every one of these is in the message
    friend std::ostream& operator<<(std::ostream& out, const ErrorCase& testCase) { return out << testCase.name; }
};

class ParseErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrors, NameTheFileLineAndGlyph) {
    const std::string message = ErrorOf(GetParam().pictures);
    ASSERT_FALSE(message.empty()) << "no error";
    for (const std::string& part : GetParam().said) EXPECT_NE(message.find(part), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ParseErrors,
    ::testing::Values(
        ErrorCase{"RowTooShort", "glyph 61 3x1-2 a\n###\n##\n", {"pictures.txt:3", "61 \"a\"", "row 2", "3 columns"}},
        ErrorCase{"RowTooLong", "glyph 61 3x1-2 a\n####\n###\n", {"pictures.txt:2", "61 \"a\"", "row 1"}},
        ErrorCase{"TooFewRows", "glyph 62 2x1-3 b\n##\n##\n\nglyph 63 1x1-1 c\n#\n", {"pictures.txt:4", "62 \"b\"", "has 2 rows", "needs 3"}},
        ErrorCase{"TooFewRowsAtTheEnd", "glyph 62 2x1-3 b\n##\n##\n", {"pictures.txt:", "62 \"b\"", "has 2 rows"}},
        ErrorCase{"TooManyRows", "glyph 62 2x1-2 b\n##\n##\n##\n", {"pictures.txt:4", "62 \"b\"", "more than 2 rows"}},
        ErrorCase{"BadCharacter", "glyph 64 3x1-2 d\n#.#\n#x#\n", {"pictures.txt:3", "64 \"d\"", "'x'", "column 1", "row 2"}},
        ErrorCase{"SameOfAnUnknownByte", "glyph 6C 1x1-1 l\n#\n\nsame 49 as 4C\n", {"pictures.txt:4", "49 \"I\"", "4C \"L\""}},
        ErrorCase{"SameOfALaterByte", "same 49 as 6C\n\nglyph 6C 1x1-1 l\n#\n", {"pictures.txt:1", "6C \"l\""}},
        ErrorCase{"TwoEntriesForOneByte", "glyph 61 1x1-1 a\n#\n\ndefault 61\n", {"pictures.txt:4", "61 \"a\"", "line 1"}},
        ErrorCase{"ByteNotTwoHexDigits", "glyph 6G 1x1-1 x\n#\n", {"pictures.txt:1", "6G"}},
        ErrorCase{"BadCell", "glyph 61 3by1-2 a\n###\n###\n", {"pictures.txt:1", "61 \"a\"", "3by1-2"}},
        ErrorCase{"TopBelowBottom", "glyph 61 1x5-2 a\n#\n", {"pictures.txt:1", "61 \"a\"", "top row"}},
        ErrorCase{"UnknownLine", "glyph 61 1x1-1 a\n#\n\nglyf 62 1x1-1 b\n", {"pictures.txt:4", "glyf"}},
        ErrorCase{"NoBlankLineBetweenBlocks", "glyph 61 1x1-1 a\n#\ndefault 20\n", {"pictures.txt:3", "blank line"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Pictures drawn from the runs of glyphs whose codes are known; encoding
// them must give those codes back, character for character.
struct KnownGlyph {
    const char* name;
    std::string pictures;
    std::string header;
    std::vector<int> runs;
    friend std::ostream& operator<<(std::ostream& out, const KnownGlyph& testCase) { return out << testCase.name; }
};

class KnownGlyphs : public ::testing::TestWithParam<KnownGlyph> {};

TEST_P(KnownGlyphs, EncodeToTheirCodes) {
    std::string expected = GetParam().header;
    for (const int run : GetParam().runs) expected += static_cast<char>(0x60 + run);
    const auto entries = EncodeFont(GetParam().pictures, "pictures.txt");
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].code, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, KnownGlyphs,
    ::testing::Values(
        KnownGlyph{"Font12N",
                   "glyph 4E 9x1-12 N\n"
                   "###...###\n####...##\n#####..##\n#####..##\n##.###.##\n##..##.##\n"
                   "##..#####\n##...####\n##...####\n##...####\n###...###\n###...###\n",
                   "IBM1",
                   {28, 6, 2, 1, 4, 9, 5, 9, 6, 2, 1, 5, 30}},
        // A run of 49 (91h): a character above 7Fh.
        KnownGlyph{"Font16l",
                   "glyph 6C 4x1-16 l\n"
                   ".###\n####\n###.\n###.\n###.\n###.\n###.\n###.\n"
                   "###.\n###.\n###.\n###.\n###.\n###.\n####\n####\n",
                   "DBQ0",
                   {1, 49, 12, 2}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TableSource, SaysItIsGeneratedAndChecksItselfWhenBuilt) {
    TableSourceOptions options;
    options.tableName = "Font12";
    options.sourceFile = "font/glyphs/font12.txt";
    options.regenerate = {"talmirex-glyph-encoder", "--table", "Font12", "--output", "Font12.cpp",
                          "font/glyphs/font12.txt"};
    const std::string source =
        WriteTableSource(EncodeFont("glyph 22 1x2-5 quote\n#\n#\n#\n.\n\ndefault 20\n", "p.txt"), options);
    for (const char* part : {"Generated by talmirex-glyph-encoder from font/glyphs/font12.txt",
                             "//   talmirex-glyph-encoder --table Font12 --output Font12.cpp font/glyphs/font12.txt",
                             "std::array<GlyphEntry, 2> Font12Entries", "{0x22, \"ACF1ca\"},  // (double quote)",
                             "static_assert(GlyphTable::EntriesAreUnique(Font12Entries));",
                             "static_assert(Font12Table.AllWellFormed());",
                             "extern const GlyphTable Font12;", "const GlyphTable Font12 = PackedGlyphTable<Font12Table>;"}) {
        EXPECT_NE(source.find(part), std::string::npos) << part << "\n" << source;
    }
    // A program's own table needs only the installed headers; the library's
    // own tables carry its derived form.
    EXPECT_EQ(source.find("TableWithForm"), std::string::npos) << source;
    options.derivedForm = true;
    const std::string library =
        WriteTableSource(EncodeFont("glyph 22 1x2-5 quote\n#\n#\n#\n.\n\ndefault 20\n", "p.txt"), options);
    for (const char* part : {"#include \"TableWithForm.h\"", "const GlyphTable Font12 = detail::TableWithForm<Font12Table>;"}) {
        EXPECT_NE(library.find(part), std::string::npos) << part << "\n" << library;
    }
}

// A run character above 7Eh is a \x escape; when a hex digit follows, the
// literal is split so the escape cannot swallow it.
TEST(TableSource, EscapesCannotMergeWithTheNextCharacter) {
    EXPECT_EQ(CppLiteral("PBY0e\xDA" "ce"), "\"PBY0e\\xDA\" \"ce\"");
    EXPECT_EQ(CppLiteral("DBQ0a\x91lb"), "\"DBQ0a\\x91lb\"");
    EXPECT_EQ(CppLiteral("a\"b\\"), "\"a\\\"b\\\\\"");
}

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The generated tables and the handwritten 8-row one end alike: each carries
// the derived form made from it (TableWithForm.h), none is looked up apart.
TEST(TableSource, EndsAsTheHandwrittenTableEnds) {
    TableSourceOptions options;
    options.tableName = "Font8";
    options.derivedForm = true;
    const std::string generated = WriteTableSource(EncodeFont("glyph 41 1x1-1 a\n#\n", "p.txt"), options);
    const std::string ending = generated.substr(generated.find("// The table packed, with its derived form"));
    const std::string handwritten = ReadWhole(fs::path(TALMIREX_SOURCE_DIR) / "font/src/Font8.cpp");
    ASSERT_GE(handwritten.size(), ending.size());
    EXPECT_EQ(handwritten.substr(handwritten.size() - ending.size()), ending);
}

fs::path PictureFile(const std::string& name, const std::string& bytes) {
    const fs::path path = ::talmirex::testing::TestFolder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

::talmirex::testing::ProgramResult RunEncoder(const fs::path& pictures, const fs::path& output) {
    return ::talmirex::testing::RunProgram(
        TALMIREX_ENCODER_PATH, ::talmirex::testing::Args({"--table", "Font9", "--output", output.string(), pictures.string()}));
}

// A message a terminal shows as it is: no control bytes but the line ends,
// no byte that is never UTF-8.
bool Printable(const std::string& message) {
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || byte >= 0xF8) return false;
    }
    return true;
}

struct FileCase {
    const char* name;
    std::string pictures;
    std::string said;  // on standard error
    friend std::ostream& operator<<(std::ostream& out, const FileCase& testCase) { return out << testCase.name; }
};

class EncoderProgram : public ::testing::TestWithParam<FileCase> {};

TEST_P(EncoderProgram, RefusesTheFileWithAPrintableMessageAndWritesNothing) {
    const fs::path output = ::talmirex::testing::TestFolder() / "Font9.cpp";
    const auto run = RunEncoder(PictureFile("pictures.txt", GetParam().pictures), output);
    ASSERT_TRUE(run.exited) << ::talmirex::testing::Describe(run);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    EXPECT_TRUE(Printable(run.err)) << run.err;
    EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Files, EncoderProgram,
    ::testing::Values(
        // Once a crash: a line of a form feed or a vertical tab only.
        FileCase{"VerticalTabLine", "\v\n", "the file holds only comments and blank lines"},
        FileCase{"FormFeedLine", " \f \n", "the file holds only comments and blank lines"},
        FileCase{"Empty", "", "the file is empty"},
        // The whole line is shown, past the NUL.
        FileCase{"NulInALine", std::string("glyph 41 1x1-1 A\n#\n\nglyph\0 42 B\n", 31),
                 "pictures.txt:4: \"glyph\\x00 42 B\" is not a block"},
        FileCase{"BinaryGarbage", "\x01\x9B[31m\xFF\xFE\n", "\"\\x01\\x9B[31m\\xFF\\xFE\" is not a block"},
        FileCase{"RowOfBlockCharacters", "glyph 41 4x1-1 A\n\u2588\u2588\u2588\u2588\n",
                 "bad character '\u2588' in column 0 of row 1; a row holds only \"#\" (ink) or \".\" (blank)"},
        FileCase{"ShortRow", "glyph 41 4x1-1 A\n###\n",
                 "row 1 is 3 characters long; the cell is 4 columns wide, one \"#\" (ink) or \".\" (blank) for each"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(EncoderProgramInput, AByteOrderMarkIsSkipped) {
    const fs::path output = ::talmirex::testing::TestFolder() / "Font9.cpp";
    const auto run = RunEncoder(PictureFile("pictures.txt", "\xEF\xBB\xBFglyph 41 1x1-1 A\n#\n"), output);
    EXPECT_TRUE(run.exited && run.exitCode == 0) << ::talmirex::testing::Describe(run);
    EXPECT_NE(ReadWhole(output).find("{0x41, \"ABB1a\"}"), std::string::npos);
}

TEST(EncoderProgramInput, ADirectoryIsAnError) {
    const fs::path output = ::talmirex::testing::TestFolder() / "Font9.cpp";
    const fs::path folder = ::talmirex::testing::TestFolder() / "pictures";
    fs::create_directories(folder);
    const auto run = RunEncoder(folder, output);
    EXPECT_TRUE(run.exited && run.exitCode == 1) << ::talmirex::testing::Describe(run);
    EXPECT_NE(run.err.find("is a directory"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(output));
}

TEST(EncoderProgramInput, ANewlineInThePathStaysInsideTheHeaderComment) {
    const fs::path output = ::talmirex::testing::TestFolder() / "Font9.cpp";
    const fs::path pictures = PictureFile("odd\nname'\\.txt", "glyph 41 1x1-1 A\n#\n");
    const auto run = RunEncoder(pictures, output);
    ASSERT_TRUE(run.exited && run.exitCode == 0) << ::talmirex::testing::Describe(run);
    const std::string source = ReadWhole(output);
    // Every line up to the first blank one is a comment.
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        EXPECT_TRUE(line.starts_with("//")) << line;
        EXPECT_FALSE(line.ends_with("\\")) << line;
    }
    EXPECT_NE(source.find("from " + pictures.parent_path().string() + "/odd\\x0Aname'\\\\.txt: do not edit."),
              std::string::npos)
        << source;
    // The command to regenerate it quotes the name as a shell reads it back.
    EXPECT_NE(source.find("$'" + pictures.parent_path().string() + "/odd\\x0Aname\\'\\\\.txt'"), std::string::npos)
        << source;
}

TEST(EncoderProgramHelp, AFailedWriteIsAFailure) {
    const auto run = ::talmirex::testing::RunProgram(TALMIREX_ENCODER_PATH,
                                                     ::talmirex::testing::Args({"--help"}).StdoutTo("/dev/full"));
    EXPECT_TRUE(run.exited && run.exitCode == 1) << ::talmirex::testing::Describe(run);
    EXPECT_NE(run.err.find("cannot write the help"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace talmirex::glyphsource
