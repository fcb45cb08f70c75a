// talmirex-render as its users meet it: the built program run with real
// arguments, its PNG files read back and compared with what the drawing core
// hands a recording target, its exit codes and its messages.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/PngReadBack.h"
#include "support/RecordingTarget.h"
#include "support/TestFolder.h"
#include "support/RunProgram.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/platform/PngFile.h"

// Runs the built program as a child process and compares its pictures with pixels obtained another
// way: from DrawTextWith on a RecordingTarget, from a formula, or from a second run with other
// options. RenderImage picks a fresh path, calls Render and reads the PNG back; the error cases
// call Render directly and then look for files left behind. Parameterised tests take their options
// from tables whose case names also go into the image file names. The environment declared here is
// passed on unchanged to the child.
extern char** environ;

namespace talmirex {
namespace {

namespace fs = std::filesystem;
using platform::IndexedImage;
using platform::Rgb8;
using testing::RecordingTarget;

// The exit code stays -1 when the program could not be started, a value no finished run can give,
// so a check for 0 or 2 fails as it should.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as they are, which the comparison of a PNG before and after a failed
// run needs. A file that cannot be opened gives an empty string.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh path for one test's image, in the test's own folder.
fs::path ImagePath(const std::string& name) { return testing::FreshTestFile(name + ".png"); }

// Runs talmirex-render with the arguments, standard output and standard
// error caught in files.
ToolRun Render(const std::vector<std::string>& arguments) {
    // The number keeps the capture files of successive runs apart within the test's folder.
    static int serial = 0;
    const std::string run = std::to_string(++serial);
    const fs::path out = testing::TestFolder() / ("stdout-" + run);
    const fs::path err = testing::TestFolder() / ("stderr-" + run);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out before the program starts. Standard input comes from
    // /dev/null, so a program that reads it meets the end at once instead of waiting for the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This vector owns the characters argv points to, so it must be complete before the pointers
    // are taken and stay unchanged until the spawn: another push_back could move the strings. The
    // first word is the program's own path, by the usual convention for argv[0].
    std::vector<std::string> words{TALMIREX_RENDER_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The argument list has no count, so the null pointer marks its end.
    argv.push_back(nullptr);
    pid_t pid = -1;
    ToolRun result;
    // The error comes back as the return value, not through errno, and the child's id is valid
    // only when that value is 0. The actions are no longer needed once the call returns, so they
    // are released on both paths.
    const int spawned = posix_spawn(&pid, TALMIREX_RENDER_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = "cannot start " TALMIREX_RENDER_PATH;
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code; as in a shell it counts as 128 plus the signal,
    // so signal 11 gives 139 and cannot pass for the 0, 1 or 2 the tests expect.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The files are read only after waitpid, when the child has ended and its output is complete,
    // and are removed after that.
    result.out = ReadWhole(out);
    result.err = ReadWhole(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

IndexedImage ReadBack(const fs::path& path) { return testing::ReadBackPng(path); }

// Renders and reads the image back; fails the test if the tool did not
// succeed.
IndexedImage RenderImage(const std::string& name, std::vector<std::string> arguments) {
    const fs::path path = ImagePath(name);
    // In front, because CanvasSize passes "--" before its text and an option placed after that
    // would count as text.
    arguments.insert(arguments.begin(), {"--output", path.string()});
    const ToolRun run = Render(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The checks above do not stop the function, so a failed run returns an empty image of no size
    // rather than trying to read a missing file.
    if (run.exitCode != 0) return {};
    return ReadBack(path);
}

// The pointer is dereferenced directly, so rows must be a size the library has a font for; the
// cases use 8, 12, 16 and 24.
const GlyphTable& FontTable(int rows) { return *FontOfRows(rows); }

// Finds the font row that becomes row 0 of the image, as the smallest top row over all 256 byte
// values. The whole font counts, not just the letters drawn, so the image height does not depend
// on the text. The 8-row font gives 1 and the 24-row font gives 0, because its "i" and "j" reach
// one row higher.
int FirstRow(const GlyphTable& font) {
    int top = 255;
    for (int byte = 0; byte < 256; ++byte) top = std::min(top, font.Lookup(static_cast<std::uint8_t>(byte)).TopRow());
    return top;
}

// Width and height are written out as numbers, so the expected size does not come from the library
// code that the program itself may use.
struct SizeCase {
    const char* name;
    int font;
    int spacing;
    std::string text;
    int width;
    int height;
    friend std::ostream& operator<<(std::ostream& out, const SizeCase& testCase) { return out << testCase.name; }
};

class CanvasSize : public ::testing::TestWithParam<SizeCase> {};

// The width counts the spacing after the last glyph too, and is not allowed to cut off ink. The
// case with unknown bytes adds up to 25 columns; "W" at spacing -5 moves the pen only 4 columns
// but still needs 9 for its ink.
TEST_P(CanvasSize, IsTheFontsRowsByTheColumnsThePenPasses) {
    const SizeCase& size = GetParam();
    const IndexedImage image = RenderImage(std::string("size-") + size.name,
                                           {"--font", std::to_string(size.font), "--spacing", std::to_string(size.spacing),
                                            "--", size.text});
    EXPECT_EQ(image.width, size.width);
    EXPECT_EQ(image.height, size.height);
}

// LeadingDash relies on the "--" the test puts before the text: without it, "-" would stand where
// options are still read. Its spacing of 0 leaves the bare 3 columns of the glyph.
INSTANTIATE_TEST_SUITE_P(
    Texts, CanvasSize,
    ::testing::Values(
        // "a" 4 and "b" 5 columns, 1 added after each; rows 1 to 9.
        SizeCase{"Font8ab", 8, 1, "ab", 11, 9},
        SizeCase{"Headline", 24, 4, "TALMIREX", 159, 27},
        SizeCase{"CreditLine", 12, 2, "Font by Ostrevan - Quillant", 219, 13},
        SizeCase{"Font16Q", 16, 1, "Q", 14, 17},
        // A byte without an entry ("\u00E9", read as UTF-8, is byte E9h) and the space: 6 columns each.
        SizeCase{"BytesWithoutGlyphs", 8, 1, "a\u00E9 b", 4 + 1 + 6 + 1 + 6 + 1 + 5 + 1, 9},
        // The ink of "W" (9 columns) reaches past the pen's 9 - 5.
        SizeCase{"InkWiderThanThePen", 8, -5, "W", 9, 9},
        SizeCase{"LeadingDash", 8, 0, "-", 3, 9}),
    [](const auto& testCase) { return std::string(testCase.param.name); });


// Colour and spacing have the 16-bit type DrawTextWith is given here, so the program and the
// library start from the same values.
struct PixelCase {
    const char* name;
    int font;
    std::int16_t colour;
    std::int16_t spacing;
    std::string text;
    friend std::ostream& operator<<(std::ostream& out, const PixelCase& testCase) { return out << testCase.name; }
};

class Pixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(Pixels, AreTheColourNumbersTheDrawingCorePuts) {
    const PixelCase& pixels = GetParam();
    const IndexedImage image = RenderImage(std::string("pixels-") + pixels.name,
                                           {"--font", std::to_string(pixels.font), "--colour", std::to_string(pixels.colour),
                                            "--spacing", std::to_string(pixels.spacing), pixels.text});
    // A failed run gives an image of no size; stopping here keeps the pixel comparison from adding
    // a second, misleading failure.
    ASSERT_GT(image.width, 0);
    const GlyphTable& font = FontTable(pixels.font);
    RecordingTarget target;
    // Drawn at y = 1, a glyph's row r lands on target row r, so FirstRow can serve directly as the
    // top of the cut-out below.
    DrawTextWith(font, TextString(pixels.text), 0, 1, pixels.colour, pixels.spacing, target);
    // The cut-out takes its size from the image itself, so this test judges only the pixels; the
    // size is checked by CanvasSize.
    EXPECT_EQ(image.pixels, testing::ImagePixelsOf(target, image.width, image.height, 0, FirstRow(font)));
}

// At spacing -3 neighbouring cells of "mmm" overlap, so the result depends on the drawing order
// and on reading pixels back. Colour 29 is 16 + 13, so AND 15 leaves 13.
INSTANTIATE_TEST_SUITE_P(
    Texts, Pixels,
    ::testing::Values(PixelCase{"Plain8", 8, 12, 1, "a@B"},
                      // The credit line's gradient, from row 1.
                      PixelCase{"Gradient12", 12, 7005, 2, "Font"},
                      // Row 0 of "i" and "j" is the canvas's top row.
                      PixelCase{"Gradient24", 24, 8013, 1, "jiX"},
                      // Overlapping cells read back what the glyph before put.
                      PixelCase{"ReadModifyWrite16", 16, 257, -3, "mmm"},
                      // A colour beyond 15 is kept AND 15.
                      PixelCase{"ColourAbove15", 8, 29, 1, "H"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RenderAt, PutsInkAtExactlyThatScreenPosition) {
    // The 8-row "l" is one column of ink on rows 1 to 8.
    const IndexedImage image = RenderImage("at-l", {"--at", "100,50", "l"});
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Row r of a glyph lands on screen row y + r - 1: with y = 50, row 1 goes to 50 and
            // row 8 to 57. The position is thus that of row 1, not of row 0.
            const bool ink = x == 100 && y >= 50 && y <= 57;
            // ASSERT stops at the first wrong pixel; a shifted picture could otherwise report a
            // great many of the 307200.
            ASSERT_EQ(image.At(x, y), ink ? 15 : 0) << "at " << x << "," << y;
        }
    }
}

// The position is 16-bit and may be negative, as AboveAndLeft needs.
struct AtCase {
    const char* name;
    int font;
    std::int16_t x;
    std::int16_t y;
    std::string text;
    friend std::ostream& operator<<(std::ostream& out, const AtCase& testCase) { return out << testCase.name; }
};

class RenderAtEdges : public ::testing::TestWithParam<AtCase> {};

// The target records the whole text and the cut-out to 640 by 480 drops what lies outside, so the
// program must clip to the same pixels without wrapping round to another edge or moving the text.
TEST_P(RenderAtEdges, DropsWhatFallsOffTheScreen) {
    const AtCase& at = GetParam();
    const IndexedImage image =
        RenderImage(std::string("at-") + at.name, {"--font", std::to_string(at.font), "--colour", "8013", "--at",
                                                   std::to_string(at.x) + "," + std::to_string(at.y), at.text});
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    RecordingTarget target;
    DrawTextWith(FontTable(at.font), TextString(at.text), at.x, at.y, 8013, 1, target);
    EXPECT_EQ(image.pixels, testing::ImagePixelsOf(target, 640, 480, 0, 0));
}

// At y = 465 the 24-row font's rows 0 to 26 fall on screen rows 464 to 490, past the last row 479.
// At y = -5 row r lands on r - 6, so rows below 6 are lost at the top, and x = -7 puts the first
// seven columns off the left edge.
INSTANTIATE_TEST_SUITE_P(Positions, RenderAtEdges,
                         ::testing::Values(AtCase{"Headline", 24, 0, 0, "TALMIREX"},
                                           AtCase{"BottomRight", 24, 620, 465, "WWW"},
                                           AtCase{"AboveAndLeft", 16, -7, -5, "Quick"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RenderBackground, PatternIsXDiv8PlusYDiv8Mod16AndTheCodesWorkOnIt) {
    const auto pattern = [](int x, int y) { return (x / 8 + y / 8) % 16; };
    // The empty text draws nothing, which leaves the bare background; the image is still a whole
    // screen because --at is given.
    const IndexedImage empty = RenderImage("background-pattern", {"--at", "0,0", "--background", "pattern", ""});
    ASSERT_EQ(empty.width, 640);
    ASSERT_EQ(empty.height, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(empty.At(x, y), pattern(x, y)) << "at " << x << "," << y;
    }
    // The 8-row "l" is one column of ink on rows 1 to 8; code 256 lowers the
    // pattern's colours 2 and 3 under it by 1.
    const IndexedImage lowered =
        RenderImage("background-lowered", {"--at", "100,50", "--background", "pattern", "--colour", "256", "l"});
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool ink = x == 100 && y >= 50 && y <= 57;
            // At column 100 the pattern is (12 + 6) % 16 = 2 on rows 50 to 55 and 12 + 7 = 19, so
            // 3, on rows 56 and 57. Under the ink these become 1 and 2. The spot avoids the
            // pattern's colour 0, where lowering by 1 would leave the range.
            ASSERT_EQ(lowered.At(x, y), pattern(x, y) - (ink ? 1 : 0)) << "at " << x << "," << y;
        }
    }
}

// Takes an intensity on the 0 to 63 scale of the VGA palette and widens it to 8 bits, the same for
// red, green and blue; 60 becomes 243.
Rgb8 Grey(int intensity) {
    const auto value = platform::WidenIntensity(static_cast<std::uint8_t>(intensity));
    return {value, value, value};
}

TEST(RenderPalette, GreyShowsColourIAsGrey4I) {
    const IndexedImage image = RenderImage("palette-grey", {"x"});
    ASSERT_EQ(image.palette.size(), 16U);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image.palette[static_cast<std::size_t>(i)], Grey(4 * i)) << "colour " << i;
    EXPECT_EQ(image.palette[0], (Rgb8{0, 0, 0}));
    // The loop gets its expectation from WidenIntensity, so a mistake in that function could go
    // unnoticed there. These two literals pin the ends of the range.
    EXPECT_EQ(image.palette[15], (Rgb8{243, 243, 243}));
}

TEST(RenderPalette, VgaShowsTheScreensDefaultColours) {
    const IndexedImage image = RenderImage("palette-vga", {"--palette", "vga", "x"});
    ASSERT_EQ(image.palette.size(), 16U);
    // A sample of the sixteen, with the odd one among them: colour 6 is brown, with green at 85
    // where a plain dark yellow would have 170.
    const std::pair<int, Rgb8> colours[] = {
        {0, {0, 0, 0}},       {1, {0, 0, 170}},      {6, {170, 85, 0}},     {7, {170, 170, 170}},
        {8, {85, 85, 85}},    {12, {255, 85, 85}},   {14, {255, 255, 85}},  {15, {255, 255, 255}},
    };
    for (const auto& [number, rgb] : colours) EXPECT_EQ(image.palette[static_cast<std::size_t>(number)], rgb) << number;
}

TEST(RenderScale, EnlargesEveryPixelToABlock) {
    const IndexedImage plain = RenderImage("scale-1", {"--font", "12", "--colour", "7005", "Qg"});
    const IndexedImage scaled = RenderImage("scale-3", {"--font", "12", "--colour", "7005", "--scale", "3", "Qg"});
    // The sizes are asserted first because the loop indexes the plain image by x / 3 and y / 3,
    // which stays inside it only if the scaled one is exactly three times as large.
    ASSERT_EQ(scaled.width, plain.width * 3);
    ASSERT_EQ(scaled.height, plain.height * 3);
    for (int y = 0; y < scaled.height; ++y) {
        // Integer division sends a block back to its source: columns 3, 4 and 5 all give column 1.
        for (int x = 0; x < scaled.width; ++x) ASSERT_EQ(scaled.At(x, y), plain.At(x / 3, y / 3)) << x << "," << y;
    }
}

TEST(RenderGrid, MarksOnlyTheCellBordersInPaletteEntry16) {
    const IndexedImage plain = RenderImage("grid-plain", {"--font", "8", "--scale", "4", "--spacing", "2", "ab"});
    const IndexedImage grid = RenderImage("grid", {"--font", "8", "--scale", "4", "--spacing", "2", "--grid", "ab"});
    // Colours 0 to 15 belong to the text, so the grid gets an entry of its own and a mark can be
    // told from any drawn pixel.
    ASSERT_EQ(grid.palette.size(), 17U);
    EXPECT_EQ(grid.palette[16], (Rgb8{255, 136, 0}));
    ASSERT_EQ(grid.width, plain.width);
    ASSERT_EQ(grid.height, plain.height);
    // "a": columns 0-3, rows 3-8; "b" from column 6: columns 6-10, rows 1-8.
    const auto onBorder = [](int x, int y) {
        // Takes a cell's edges in unscaled pixels, both ends included, and tests for an outline
        // one image pixel wide at scale 4. For "a", columns 0 to 3 become x 0 to 15, so the right
        // border is (3 + 1) * 4 - 1 = 15.
        const auto border = [&](int left, int top, int right, int bottom) {
            const bool inside = x >= left * 4 && x < (right + 1) * 4 && y >= top * 4 && y < (bottom + 1) * 4;
            return inside && (x == left * 4 || x == (right + 1) * 4 - 1 || y == top * 4 || y == (bottom + 1) * 4 - 1);
        };
        return border(0, 2, 3, 7) || border(6, 0, 10, 7);  // rows counted from the canvas's row 0 = font row 1
    };
    int marks = 0;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (grid.At(x, y) == 16) {
                ++marks;
                EXPECT_TRUE(onBorder(x, y)) << "mark at " << x << "," << y;
            } else {
                // Where there is no mark, the grid must not have changed the picture. A border
                // pixel may also stay unmarked, as long as it keeps its plain colour.
                EXPECT_EQ(grid.At(x, y), plain.At(x, y)) << x << "," << y;
            }
        }
    }
    // The loops would also accept a picture without any grid, so at least one mark is required.
    EXPECT_GT(marks, 0);
    // The "a" starts on canvas row 2, and 2 * 4 = 8.
    EXPECT_EQ(grid.At(0, 8), 16);  // the top-left corner of the cell of "a"
}

// Compares the number of ink pixels instead of their places, so the arrangement of the sheet can
// change without breaking the test. A missing, doubled or clipped glyph still changes the sum.
TEST(RenderSheet, ShowsEveryGlyphOfTheFont) {
    const IndexedImage sheet = RenderImage("sheet-16", {"--sheet", "16"});
    ASSERT_GT(sheet.width, 0);
    ASSERT_EQ(sheet.palette.size(), 17U);
    std::size_t ink = 0;
    std::size_t marks = 0;
    for (const std::uint8_t value : sheet.pixels) {
        ink += value == 15 ? 1 : 0;
        marks += value == 16 ? 1 : 0;
    }
    // At the default scale of 4 every ink pixel of the 80 glyphs is 16 image pixels.
    std::size_t glyphInk = 0;
    for (int byte = 0; byte < 256; ++byte) {
        // Only bytes with a glyph of their own are added up; the others would bring in whatever
        // the font draws in their place.
        if (!Font16.HasEntry(static_cast<std::uint8_t>(byte))) continue;
        RecordingTarget target;
        const char character = static_cast<char>(byte);
        // The explicit length of 1 is needed because a lone char has no terminating zero, and it
        // lets byte 0 be handled like any other. A target of its own for each glyph keeps the
        // counts apart.
        DrawTextWith(Font16, TextString(std::string_view(&character, 1)), 0, 1, 15, 0, target);
        glyphInk += target.PutCount();
    }
    EXPECT_EQ(ink, glyphInk * 16);
    EXPECT_GT(marks, 0U);
}

TEST(RenderHelp, ExplainsEveryOptionOnStandardOutput) {
    const ToolRun run = Render({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // The last entry is the text $'\x, the shell's notation for raw bytes, so the help has to show
    // how to type them.
    for (const char* option : {"--font", "--colour", "--spacing", "--at", "--scale", "--grid", "--palette", "--output",
                               "--sheet", "--help", "$'\\x"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

// The message is given as a fragment, so a case pins the part that matters and leaves the rest of
// the wording free.
struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;  // "OUT" stands for the output path
    const char* said;                    // in the message on standard error
    friend std::ostream& operator<<(std::ostream& out, const ErrorCase& testCase) { return out << testCase.name; }
};

class RenderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RenderErrors, ExitWith2AMessageAndNoFile) {
    const fs::path path = ImagePath(std::string("error-") + GetParam().name);
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        // The path is known only at run time, so the tables hold a placeholder; only a whole
        // argument equal to it is replaced.
        if (argument == "OUT") argument = path.string();
    }
    const ToolRun run = Render(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(path));
    // An unfinished file under this neighbouring name must not be left behind either.
    EXPECT_FALSE(fs::exists(path.string() + ".partial"));
}

// Numeric limits are tried one step outside: 32768 and -32769 for 16 bits, 0 and 17 for the scale,
// 256 bytes for the text. AmbiguousPrefix works because --s begins --spacing, --scale and --sheet
// alike. Byte positions count from 1: "caf" fills bytes 1 to 3, so E9h is byte 4, and the "!"
// after it cannot continue a character. E2h opens a three-byte character, of which CutUtf8 gives
// only two bytes.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RenderErrors,
    ::testing::Values(
        ErrorCase{"UnknownFont", {"--font", "10", "--output", "OUT", "hi"}, "unknown font \"10\""},
        ErrorCase{"UnknownSheetFont", {"--sheet", "9", "--output", "OUT"}, "unknown font \"9\""},
        ErrorCase{"ColourAbove16Bits", {"--colour", "32768", "--output", "OUT", "hi"}, "--colour"},
        ErrorCase{"ColourBelow16Bits", {"--colour", "-32769", "--output", "OUT", "hi"}, "--colour"},
        ErrorCase{"ColourNotANumber", {"--colour", "red", "--output", "OUT", "hi"}, "--colour"},
        ErrorCase{"SpacingAbove16Bits", {"--spacing", "99999", "--output", "OUT", "hi"}, "--spacing"},
        ErrorCase{"AtOutside16Bits", {"--at", "10,40000", "--output", "OUT", "hi"}, "Y of --at"},
        ErrorCase{"AtWithoutComma", {"--at", "10", "--output", "OUT", "hi"}, "X,Y"},
        ErrorCase{"ScaleZero", {"--scale", "0", "--output", "OUT", "hi"}, "--scale"},
        ErrorCase{"ScaleAbove16", {"--scale", "17", "--output", "OUT", "hi"}, "--scale"},
        ErrorCase{"UnknownPalette", {"--palette", "ega", "--output", "OUT", "hi"}, "palette"},
        ErrorCase{"UnknownBackground", {"--background", "white", "--output", "OUT", "hi"}, "unknown background \"white\""},
        ErrorCase{"SheetWithBackground", {"--sheet", "8", "--background", "pattern", "--output", "OUT"}, "not --background"},
        ErrorCase{"NoOutput", {"hi"}, "--output"},
        ErrorCase{"OutputWithoutValue", {"hi", "--output"}, "--output needs a value"},
        ErrorCase{"UnwritableOutput", {"--output", "/nonexistent-directory/x.png", "hi"}, "/nonexistent-directory/x.png"},
        ErrorCase{"NoText", {"--output", "OUT"}, "TEXT"},
        ErrorCase{"TwoTexts", {"--output", "OUT", "hi", "there"}, "more than one TEXT"},
        ErrorCase{"TextOver255Bytes", {"--output", "OUT", std::string(256, 'a')}, "255"},
        ErrorCase{"UnknownOption", {"--colour-code", "5", "--output", "OUT", "hi"}, "unknown option --colour-code"},
        ErrorCase{"GridUnscaled", {"--grid", "--output", "OUT", "hi"}, "--grid"},
        ErrorCase{"SheetWithText", {"--sheet", "8", "--output", "OUT", "hi"}, "TEXT"},
        // A number is decimal digits after at most one sign.
        ErrorCase{"ColourTwoSigns", {"--colour", "+-7", "--output", "OUT", "hi"},
                  "--colour must be a whole number from -32768 to 32767, not \"+-7\""},
        ErrorCase{"SpacingTwoSigns", {"--spacing", "+-3", "--output", "OUT", "hi"}, "--spacing must be a whole number"},
        ErrorCase{"AtTwoSigns", {"--at", "+-1,+-2", "--output", "OUT", "hi"}, "the X of --at must be a whole number"},
        ErrorCase{"AtThreeNumbers", {"--at", "1,2,3", "--output", "OUT", "hi"}, "X,Y"},
        ErrorCase{"ScaleWithBlank", {"--scale", " 2", "--output", "OUT", "hi"}, "--scale must be a whole number from 1 to 16"},
        ErrorCase{"ColourEmpty", {"--colour=", "--output", "OUT", "hi"}, "--colour must be a whole number"},
        // Options that contradict each other.
        ErrorCase{"SheetWithFont", {"--sheet", "8", "--font", "24", "--output", "OUT"}, "not --font"},
        ErrorCase{"FontTwice", {"--font", "8", "--font", "24", "--output", "OUT", "hi"}, "--font is given twice"},
        // Options without a value, given one.
        ErrorCase{"GridWithValue", {"--grid=1", "--scale", "2", "--output", "OUT", "hi"}, "--grid takes no value"},
        ErrorCase{"HelpWithValue", {"--help=1"}, "--help takes no value"},
        ErrorCase{"AmbiguousPrefix", {"--s", "2", "--output", "OUT", "hi"}, "ambiguous option --s"},
        // The font-file options: --bdf writes a font, --font-file draws with one.
        ErrorCase{"UnknownBdfFont", {"--bdf", "10", "--output", "OUT"}, "unknown font \"10\" for --bdf"},
        ErrorCase{"BdfWithText", {"--bdf", "8", "--output", "OUT", "hi"}, "takes no TEXT"},
        ErrorCase{"BdfWithColour", {"--bdf", "8", "--colour", "3", "--output", "OUT"}, "not --colour"},
        ErrorCase{"BdfAndSheet", {"--bdf", "8", "--sheet", "8", "--output", "OUT"}, "do not go together"},
        ErrorCase{"FontAndFontFile", {"--font", "8", "--font-file", "f.bdf", "--output", "OUT", "hi"},
                  "--font and --font-file do not go together"},
        ErrorCase{"PixelSizeWithoutFontFile", {"--pixel-size", "16", "--output", "OUT", "hi"},
                  "--pixel-size goes with --font-file"},
        ErrorCase{"PixelSizeZero", {"--font-file", "f.bdf", "--pixel-size", "0", "--output", "OUT", "hi"},
                  "--pixel-size must be a whole number from 1 to 1000"},
        // TEXT as UTF-8, and the extended fonts.
        ErrorCase{"MalformedUtf8", {"--output", "OUT", "caf\xE9!"}, "TEXT is not UTF-8: byte E9h at byte 4"},
        ErrorCase{"CutUtf8", {"--output", "OUT", "\xE2\x82"}, "byte E2h at byte 1"},
        ErrorCase{"UnknownEncoding", {"--encoding", "utf-16", "--output", "OUT", "hi"}, "unknown encoding \"utf-16\""},
        ErrorCase{"Latin1AndFontFile", {"--latin1", "--font-file", "f.bdf", "--output", "OUT", "hi"},
                  "--latin1 and --font-file do not go together"},
        ErrorCase{"SheetWithEncoding", {"--sheet", "8", "--encoding", "latin-1", "--output", "OUT"}, "not --encoding"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A text typed in UTF-8 draws the bytes it stands for, in the extended font
// with --latin1, as the same bytes given with --encoding latin-1 do.
TEST(RenderUtf8Text, DrawsTheBytesItsCharactersStandFor) {
    struct Utf8TextCase {
        const char* name;
        std::vector<std::string> options;
        std::string utf8;
        std::string bytes;
    };
    // Some byte strings are split in two because a hex escape takes in every hex digit that
    // follows: written in one piece, "\xC7a" would be read as a single escape. The expected bytes
    // also cover characters outside Latin-1 proper, such as the euro sign at 80h and the dash at
    // 96h.
    const std::vector<Utf8TextCase> cases{
        {"latin1-16", {"--latin1", "--font", "16"}, "\u00C7a co\u00FBte 12,50 \u20AC \u2013 na\u00EFve",
         "\xC7" "a co\xFBte 12,50 \x80 \x96 na\xEFve"},
        {"latin1-8", {"--latin1", "--font", "8"}, "Stra\u00DFe \u201Cx\u201D a_b@c.de", "Stra\xDF" "e \x93x\x94 a_b@c.de"},
        {"plain-24", {"--font", "24"}, "\u00E9t\u00E9", "\xE9t\xE9"},
    };
    for (const Utf8TextCase& c : cases) {
        std::vector<std::string> typed = c.options;
        typed.push_back(c.utf8);
        std::vector<std::string> asBytes = c.options;
        // The bytes above 7Fh are not valid UTF-8 here, so this run must name the encoding, while
        // the typed run relies on UTF-8 being the default.
        asBytes.insert(asBytes.end(), {"--encoding", "latin-1", c.bytes});
        const IndexedImage fromUtf8 = RenderImage(std::string("utf8-") + c.name, typed);
        const IndexedImage fromBytes = RenderImage(std::string("bytes-") + c.name, asBytes);
        EXPECT_EQ(fromUtf8.width, fromBytes.width) << c.name;
        EXPECT_EQ(fromUtf8.pixels, fromBytes.pixels) << c.name;
    }
    // The extended font draws what the plain one leaves blank.
    const IndexedImage plain = RenderImage("euro-plain", {"--font", "16", "\u20AC"});
    const IndexedImage extended = RenderImage("euro-latin1", {"--latin1", "--font", "16", "\u20AC"});
    // Colour 15 is the default ink, so a count of 0 means the plain font put nothing for this
    // character; the extended one must put something.
    EXPECT_EQ(std::count(plain.pixels.begin(), plain.pixels.end(), 15), 0);
    EXPECT_GT(std::count(extended.pixels.begin(), extended.pixels.end(), 15), 0);
}

TEST(RenderUtf8Text, WarnsOnceWithTheCountOfCharactersWithoutAByte) {
    const fs::path path = ImagePath("utf8-replaced");
    // Characters are counted, not bytes: the two ideographs and the emoji take 3 + 3 + 4 = 10
    // bytes but make 3 replacements. The warning does not change the exit code.
    const ToolRun run = Render({"--latin1", "--output", path.string(), "\u4E2D\u6587 ok \U0001F600"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "talmirex-render: warning: 3 characters of the text have no byte in the fonts and are drawn as \"?\"\n");
    // Checks the singular wording. It writes to the same path, so the image read below is that of
    // this second run, a lone "?".
    const ToolRun one = Render({"--output", path.string(), "\u0100"});
    EXPECT_EQ(one.err, "talmirex-render: warning: 1 character of the text has no byte in the fonts and is drawn as \"?\"\n");
    const IndexedImage drawn = ReadBack(path);
    const IndexedImage question = RenderImage("utf8-question", {"?"});
    EXPECT_EQ(drawn.pixels, question.pixels);
}

TEST(RenderSheet, OfAnExtendedFontShowsAll218Glyphs) {
    // At scale 1 an ink pixel is one image pixel, so the two sums are compared without a factor.
    const IndexedImage sheet = RenderImage("sheet-12-latin1", {"--sheet", "12", "--latin1", "--scale", "1"});
    std::size_t ink = 0;
    for (const std::uint8_t value : sheet.pixels) ink += value == 15 ? 1 : 0;
    std::size_t glyphInk = 0;
    for (int byte = 0; byte < 256; ++byte) {
        if (!Font12Latin1.HasEntry(static_cast<std::uint8_t>(byte))) continue;
        RecordingTarget target;
        const char character = static_cast<char>(byte);
        DrawTextWith(Font12Latin1, TextString(std::string_view(&character, 1)), 0, 1, 15, 0, target);
        glyphInk += target.PutCount();
    }
    EXPECT_EQ(ink, glyphInk);
}

TEST(RenderArguments, ANumberMayCarryOneSign) {
    // The plus sign must change nothing, so both pictures have to agree in size as well as in
    // pixels.
    const IndexedImage plus = RenderImage("sign-plus", {"--colour", "+9", "--spacing", "+2", "ab"});
    const IndexedImage bare = RenderImage("sign-bare", {"--colour", "9", "--spacing", "2", "ab"});
    EXPECT_EQ(plus.pixels, bare.pixels);
    EXPECT_EQ(plus.width, bare.width);
}

TEST(RenderHelp, AFailedWriteIsAFailure) {
    const testing::ProgramResult run =
        testing::RunProgram(TALMIREX_RENDER_PATH, testing::Args({"--help"}).StdoutTo("/dev/full"));
    EXPECT_TRUE(run.exited && run.exitCode == 1) << testing::Describe(run);
    EXPECT_NE(run.err.find("cannot write the help"), std::string::npos) << run.err;
}

TEST(RenderErrors, AFailedRunLeavesAnEarlierFileAsItWas) {
    const fs::path path = ImagePath("error-keeps-earlier");
    // Asserted, because without a first image there would be nothing to preserve and the
    // comparison at the end would mean nothing.
    ASSERT_EQ(Render({"--output", path.string(), "hi"}).exitCode, 0);
    const std::string before = ReadWhole(path);
    // The scale is refused although the output path is good, so the refusal has to come before the
    // old file is touched.
    EXPECT_EQ(Render({"--output", path.string(), "--scale", "99", "hi"}).exitCode, 2);
    EXPECT_EQ(ReadWhole(path), before);
}

}  // namespace
}  // namespace talmirex
