// talmirex-render --width and --text-file as users meet them: the built
// program run with real arguments, files and standard input, its PNG files
// read back and compared with the text block the font library draws on a
// recording target.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/PngReadBack.h"
#include "support/RecordingTarget.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/TextBlock.h"
#include "talmirex/platform/PngFile.h"

namespace talmirex {
namespace {

namespace fs = std::filesystem;
using platform::IndexedImage;
using testing::RecordingTarget;

// Checks the program's text blocks by comparing its PNG pixels with those DrawTextBlock puts on a
// RecordingTarget. One BlockCase drives both sides: ArgumentsOf turns it into options,
// LibraryBlockOf into a layout, and the two must stay in step. RenderImage names a fresh file,
// runs the program through RunRender and reads the picture back, while the error cases call
// RunRender themselves because they expect no file. RunRender gives the child a pipe as standard
// input and closes it before Finish, so a program reading "-" meets the end of its input.
testing::ProgramResult RunRender(std::vector<std::string> arguments, const std::string& input = "") {
    testing::RunningProgram program(TALMIREX_RENDER_PATH, testing::Args(std::move(arguments)).From(testing::Input::OpenPipe));
    if (!input.empty()) program.WriteInput(input);
    program.CloseInput();
    return program.Finish();
}

IndexedImage ReadBack(const fs::path& path) { return testing::ReadBackPng(path); }

// Runs the tool with --output to a fresh file; fails the test unless it succeeded.
IndexedImage RenderImage(const std::string& name, std::vector<std::string> arguments, const std::string& input = "") {
    const fs::path path = testing::FreshTestFile(name + ".png");
    // The output option goes in front because the caller's arguments may end in "--" and a text,
    // and anything after "--" is no longer read as an option.
    arguments.insert(arguments.begin(), {"--output", path.string()});
    const testing::ProgramResult run = RunRender(arguments, input);
    EXPECT_TRUE(run.exited && run.exitCode == 0) << testing::Describe(run) << run.err;
    EXPECT_EQ(run.err, "");
    // The checks above record a failure but let the function go on, so it leaves here with an
    // empty image instead of reading a file that may not exist.
    if (!run.exited || run.exitCode != 0) return {};
    return ReadBack(path);
}


// One layout, told once for the command line and once for the library: align and textAlign must
// name the same alignment in every row.
struct BlockCase {
    const char* name;
    int font;
    std::int16_t colour;
    std::string text;
    int width;
    const char* align;  // as the option takes it
    TextAlign textAlign;
    std::int16_t lineGap;
    std::size_t maxLines;  // NoLineLimit: no --max-lines
    // Lets a failing test print the case's name instead of the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const BlockCase& testCase) { return out << testCase.name; }
};

// Gives the options without the text, so that the caller can add it as TEXT, as a file or as
// standard input. NoLineLimit has no spelling on the command line and is expressed by leaving
// --max-lines out.
std::vector<std::string> ArgumentsOf(const BlockCase& block) {
    std::vector<std::string> arguments{"--font", std::to_string(block.font), "--colour", std::to_string(block.colour),
                                       "--width", std::to_string(block.width), "--align", block.align,
                                       "--line-gap", std::to_string(block.lineGap)};
    if (block.maxLines != NoLineLimit) arguments.insert(arguments.end(), {"--max-lines", std::to_string(block.maxLines)});
    return arguments;
}

// With y = 1 a glyph's row number is also its row on the target, which lets the test crop from the
// font's first row. Spacing is fixed at 1 because ArgumentsOf passes no --spacing, so this must
// equal the program's default.
TextBlock LibraryBlockOf(const BlockCase& block) {
    return {.x = 0, .y = 1, .width = block.width, .align = block.textAlign, .spacing = 1, .lineGap = block.lineGap,
            .maxLines = block.maxLines};
}

class RenderBlock : public ::testing::TestWithParam<BlockCase> {};

// The image is the block's width by the rows of its lines' cells, and holds
// the pixels the library's block puts, from the TEXT, a file and standard
// input alike.
TEST_P(RenderBlock, IsTheLibrarysBlockFromEverySource) {
    const BlockCase& block = GetParam();
    const GlyphTable& font = *FontOfRows(block.font);
    const TextBlock layout = LibraryBlockOf(block);
    RecordingTarget target;
    DrawTextBlock(font, block.text, layout, block.colour, target);
    const TextBlockSize size = MeasureTextBlock(font, block.text, layout);
    const int top = RowsOf(font).firstRow;
    // The expected pixels are cut out at the block's full width and measured height, not at the
    // ink's extent, so blank margins left by the alignment are compared too.
    const std::vector<std::uint8_t> expected =
        testing::ImagePixelsOf(target, block.width, static_cast<int>(size.height), 0, top);

    std::vector<std::string> fromText = ArgumentsOf(block);
    // After "--" the text is taken as TEXT whatever its first character is.
    fromText.insert(fromText.end(), {"--", block.text});
    const IndexedImage image = RenderImage(std::string("block-") + block.name, fromText);
    EXPECT_EQ(image.width, block.width);
    EXPECT_EQ(image.height, size.height);
    EXPECT_EQ(image.pixels, expected);

    const fs::path file = testing::FreshTestFile(std::string("block-") + block.name + ".txt");
    // Binary mode keeps the "\r\n" of a case as it is. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before the program opens it.
    std::ofstream(file, std::ios::binary) << block.text;
    std::vector<std::string> fromFile = ArgumentsOf(block);
    fromFile.insert(fromFile.end(), {"--text-file", file.string()});
    EXPECT_EQ(RenderImage(std::string("block-file-") + block.name, fromFile).pixels, expected);

    std::vector<std::string> fromInput = ArgumentsOf(block);
    fromInput.insert(fromInput.end(), {"--text-file", "-"});
    EXPECT_EQ(RenderImage(std::string("block-stdin-") + block.name, fromInput, block.text).pixels, expected);
}

// Must stay above 255 bytes, or the case LongerThan255 loses its point.
const std::string LongText =
    "A text block takes a text of any length: this one is longer than the 255 bytes that one line of the text "
    "procedures holds, so it is laid out whole and each of its lines is drawn by the same walk as a line of "
    "today. Words wrap at the blanks between them, and a word that is too long for a line is broken.";

// The case names become test names as well as file names, so they must be unique and made of
// characters GoogleTest accepts. Between them the cases cover both kinds of line end, a tab, the
// three alignments, line gaps of 0, 1 and 2, and a limit of two lines.
INSTANTIATE_TEST_SUITE_P(
    Blocks, RenderBlock,
    ::testing::Values(BlockCase{"LeftFont8", 8, 15, "Hello, world.\nA second\r\nparagraph here.", 60, "left",
                                TextAlign::Left, 1, NoLineLimit},
                      BlockCase{"CentreGradient12", 12, 7005, "centred lines of a block", 90, "centre", TextAlign::Centre,
                                2, NoLineLimit},
                      BlockCase{"RightFont16", 16, 9, "right\taligned words", 100, "right", TextAlign::Right, 0,
                                NoLineLimit},
                      BlockCase{"ElidedFont24", 24, 8013, "this text needs more lines than it may have", 120, "centre",
                                TextAlign::Centre, 1, 2},
                      BlockCase{"LongerThan255", 8, 12, LongText, 200, "left", TextAlign::Left, 1, NoLineLimit}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --at draws the block on a whole screen, from that position.
TEST(RenderBlockAt, PutsTheBlockAtThatScreenPosition) {
    const std::string text = "one two three four five";
    // The block covers columns 600 to 649 while the screen ends at 639, and it starts ten rows
    // above the bottom edge, so the position and the clipping are tested together. Spacing and
    // line gap are left out on both sides, which ties the program's defaults to those of
    // TextBlock.
    const IndexedImage image = RenderImage(
        "block-at", {"--at", "600,470", "--width", "50", "--align", "right", "--colour", "8013", text});
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    RecordingTarget target;
    DrawTextBlock(Font8, text, {.x = 600, .y = 470, .width = 50, .align = TextAlign::Right}, 8013, target);
    EXPECT_EQ(image.pixels, testing::ImagePixelsOf(target, 640, 480, 0, 0));
}

// Without --width a line feed is a byte like any other: one line, its
// default glyph drawn, as before; the text file is taken byte for byte.
TEST(RenderBlockWithout, WidthDrawsOneLineWithTheLineFeedAsAByte) {
    const IndexedImage fromText = RenderImage("one-line", {"a\nb"});
    const fs::path file = testing::FreshTestFile("one-line.txt");
    std::ofstream(file, std::ios::binary) << "a\nb";
    const IndexedImage fromFile = RenderImage("one-line-file", {"--text-file", file.string()});
    // The 1 is the default spacing, since neither run passes --spacing.
    const int advance = PenAdvance(Font8, "a\nb", 1);
    EXPECT_EQ(fromText.width, advance);
    EXPECT_EQ(fromText.height, 9);
    EXPECT_EQ(fromFile.width, fromText.width);
    EXPECT_EQ(fromFile.pixels, fromText.pixels);
}

TEST(RenderBlockHelp, NamesTheBlockOptions) {
    const testing::ProgramResult run = RunRender({"--help"});
    EXPECT_TRUE(run.exited && run.exitCode == 0) << testing::Describe(run);
    for (const char* option : {"--width", "--align", "--line-gap", "--max-lines", "--text-file"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

// The input is empty unless a case reads standard input; RunRender then just closes the pipe.
struct BlockErrorCase {
    const char* name;
    std::vector<std::string> arguments;  // "OUT" stands for the output path
    const char* said;
    std::string input = "";
    friend std::ostream& operator<<(std::ostream& out, const BlockErrorCase& testCase) { return out << testCase.name; }
};

class RenderBlockErrors : public ::testing::TestWithParam<BlockErrorCase> {};

TEST_P(RenderBlockErrors, ExitWith2AMessageAndNoFile) {
    const fs::path path = testing::FreshTestFile(std::string("block-error-") + GetParam().name + ".png");
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        // Only an argument that is exactly "OUT" is replaced, so the word may occur inside a
        // longer one.
        if (argument == "OUT") argument = path.string();
    }
    const testing::ProgramResult run = RunRender(arguments, GetParam().input);
    EXPECT_TRUE(run.exited && run.exitCode == 2) << testing::Describe(run);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    // The path was fresh before the run, so a file here could only come from the refused run.
    EXPECT_FALSE(fs::exists(path));
}

// Limits are tried just past their edge: a width of 0, and 256 bytes where a line holds 255.
// TooTallForAnImage gets its height from the wrapping: at width 1 no line can hold two letters, so
// 2000 letters need at least 2000 lines of 27 rows, 54000 rows before any gaps.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RenderBlockErrors,
    ::testing::Values(
        BlockErrorCase{"WidthZero", {"--width", "0", "--output", "OUT", "hi"}, "--width must be a whole number from 1 to 32767"},
        BlockErrorCase{"WidthNotANumber", {"--width", "wide", "--output", "OUT", "hi"}, "--width must be"},
        BlockErrorCase{"UnknownAlignment", {"--width", "9", "--align", "center", "--output", "OUT", "hi"},
                       "unknown alignment \"center\""},
        BlockErrorCase{"LineGapOutside16Bits", {"--width", "9", "--line-gap", "40000", "--output", "OUT", "hi"},
                       "--line-gap must be"},
        BlockErrorCase{"MaxLinesZero", {"--width", "9", "--max-lines", "0", "--output", "OUT", "hi"}, "--max-lines must be"},
        BlockErrorCase{"AlignWithoutWidth", {"--align", "right", "--output", "OUT", "hi"}, "--align goes with --width"},
        BlockErrorCase{"MaxLinesWithoutWidth", {"--max-lines", "2", "--output", "OUT", "hi"}, "--max-lines goes with --width"},
        BlockErrorCase{"SheetWithWidth", {"--sheet", "8", "--width", "9", "--output", "OUT"}, "no --width"},
        BlockErrorCase{"BdfWithWidth", {"--bdf", "8", "--width", "9", "--output", "OUT"}, "not --width"},
        BlockErrorCase{"TextFileAndText", {"--text-file", "-", "--output", "OUT", "hi"}, "do not go together"},
        BlockErrorCase{"TextFileEmptyName", {"--text-file=", "--output", "OUT"}, "--text-file needs a file name"},
        BlockErrorCase{"TextFileMissing", {"--text-file", "/nonexistent-directory/t.txt", "--output", "OUT"},
                       "cannot read the text file \"/nonexistent-directory/t.txt\""},
        BlockErrorCase{"TextFileOver255WithoutWidth", {"--text-file", "-", "--output", "OUT"}, "more than 255 bytes",
                       std::string(256, 'a')},
        BlockErrorCase{"TooTallForAnImage", {"--width", "1", "--font", "24", "--output", "OUT", std::string(2000, 'W')},
                       "rows high"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A TEXT of more than 255 bytes is a block's, not a line's.
TEST(RenderBlockErrors, ALongTextNeedsWidth) {
    const fs::path path = testing::FreshTestFile("block-long-text.png");
    const testing::ProgramResult run = RunRender({"--output", path.string(), std::string(300, 'a')});
    EXPECT_TRUE(run.exited && run.exitCode == 2) << testing::Describe(run);
    EXPECT_NE(run.err.find("at most 255"), std::string::npos) << run.err;
    // The same 300 bytes pass once a width is given. The refused run came first on this path, so
    // the file found below belongs to this run.
    EXPECT_TRUE(RunRender({"--output", path.string(), "--width", "400", std::string(300, 'a')}).exitCode == 0);
    EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace talmirex
