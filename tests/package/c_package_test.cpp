// The C interface as a C program meets it: examples/c built with gcc and
// clang as C99 against the installed package (found by find_package, by
// pkg-config from CMake, and by pkg-config on a bare compiler command line,
// linked to the shared library and, with --static, to the archives), then
// run; its PBM file is the C++ library's drawing of the same label.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"
#include "talmirex/font/TextBlock.h"
#include "talmirex/font/Utf8.h"

namespace talmirex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Args;
using testing::Describe;
using testing::ProgramResult;

constexpr std::chrono::milliseconds BuildTimeout = 240s;

ProgramResult RunTool(const std::string& program, std::vector<std::string> args,
                      std::chrono::milliseconds timeout = testing::SafetyTimeout) {
    return testing::RunningProgram(program, Args(std::move(args))).Finish(timeout);
}

const fs::path Prefix = TALMIREX_PACKAGE_PREFIX;
const fs::path Example = fs::path(TALMIREX_SOURCE_DIR) / "examples/c";
// -Werror turns a warning into a non-zero exit code, which is what the tests look at; -pedantic
// adds warnings for constructs outside C99.
const std::vector<std::string> StrictC{"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror"};

// The example's label as the C++ library draws it: the UTF-8 text as the
// extended font's bytes, in a centred block 120 columns wide of at most 4
// lines, on a 1-bit surface of the block and a border of 2, as PBM rows.
struct Picture {
    int width = 0;
    int height = 0;
    std::string rows;
};

Picture ExpectedLabel(const std::string& utf8) {
    std::vector<std::uint8_t> bytes(utf8.size());
    // The buffer starts as long as the UTF-8 text and is then cut to the count written, which is
    // smaller where a character of several UTF-8 bytes becomes one font byte.
    bytes.resize(FontBytesFromUtf8(utf8, bytes).written);
    const std::string text(bytes.begin(), bytes.end());
    const GlyphTable& font = Font16Latin1;
    // A font's row r lands on screen row y + r - 1, so y = 3 - firstRow puts the first row on
    // screen row 2, just below the border. With firstRow 1, y is 2.
    const TextBlock block{2, static_cast<std::int16_t>(3 - RowsOf(font).firstRow), 120, TextAlign::Centre, 1,
                          DefaultLineGap, 4};
    Picture picture;
    // The block's 120 columns and a border of 2 on either side; the height gets its 4 in the same
    // way.
    picture.width = 124;
    picture.height = static_cast<int>(MeasureTextBlock(font, text, block).height) + 4;
    // Rounded up to whole bytes: (124 + 7) / 8 = 16, so the last 4 bits of a row are padding.
    const int stride = (picture.width + 7) / 8;
    // Starts out all zero, padding included. ExpectTheLabel compares whole bytes, so the C program
    // must leave its padding zero as well.
    picture.rows.assign(static_cast<std::size_t>(stride * picture.height), '\0');
    DrawTextBlock(font, text, block, 1, BitRowSurface(picture.rows.data(), picture.width, picture.height, stride));
    return picture;
}

// Gives no value for a file that cannot be read, has another magic, or departs from the plain
// header expected here: P4, width, height and one newline, with no comment lines.
std::optional<Picture> ReadPbm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Picture pbm;
    // Exactly one character may be taken after the height, hence get(): the pixel bytes follow at
    // once, and >> would also skip those that happen to be whitespace, such as 0Ah.
    if (!(in >> magic >> pbm.width >> pbm.height) || magic != "P4" || in.get() != '\n') return std::nullopt;
    std::ostringstream rest;
    rest << in.rdbuf();
    pbm.rows = rest.str();
    return pbm;
}

// Runs the built program with the text (none: its own) and compares its
// picture with the C++ one.
void ExpectTheLabel(const fs::path& program, const std::optional<std::string>& text) {
    ASSERT_TRUE(fs::exists(program)) << program << " was not built";
    const fs::path file = testing::TestFolder() / (program.filename().string() + ".pbm");
    std::vector<std::string> args{file.string()};
    if (text) args.push_back(*text);
    const ProgramResult run = RunTool(program.string(), args);
    ASSERT_EQ(run.exitCode, 0) << Describe(run) << run.err;
    const std::optional<Picture> pbm = ReadPbm(file);
    ASSERT_TRUE(pbm) << file << " is not a binary PBM file";
    // The literal must match the example's own text byte for byte. It is split after \x9f because
    // a hex escape takes in all hex digits that follow, and the letter e is one.
    const Picture expected =
        ExpectedLabel(text ? *text : "Gr\xc3\xbc\xc3\x9f" "e aus C \xe2\x80\x94 bitmap text for small displays, 8 \xc3\x97 16 = 128");
    EXPECT_EQ(pbm->width, expected.width);
    EXPECT_EQ(pbm->height, expected.height);
    EXPECT_EQ(pbm->rows, expected.rows);
    // Two blank pictures would be equal, so the comparison alone would pass if neither side drew
    // anything.
    EXPECT_NE(pbm->rows.find_first_not_of('\0'), std::string::npos) << "no ink";
}

// Returns the whole dynamic section as readelf prints it. That lists what the program itself asks
// for, not what its libraries need in turn.
std::string NeededLibraries(const fs::path& program) {
    const ProgramResult dynamic = RunTool(TALMIREX_READELF, {"--dynamic", program.string()});
    EXPECT_EQ(dynamic.exitCode, 0) << Describe(dynamic) << dynamic.err;
    return dynamic.out;
}

struct CMakeCase {
    const char* name;
    const char* compiler;
    std::vector<std::string> definitions;
};

void PrintTo(const CMakeCase& build, std::ostream* out) { *out << build.name << " with " << build.compiler; }

class CExampleWithCMake : public ::testing::TestWithParam<CMakeCase> {};

TEST_P(CExampleWithCMake, BuildsAsC99AndDrawsTheLabelTheCxxLibraryDraws) {
    const CMakeCase& build = GetParam();
    const fs::path binary = testing::TestFolder() / (std::string("c-example-") + build.name);
    std::vector<std::string> configure{"-S", Example.string(), "-B", binary.string(),
                                       std::string("-DCMAKE_C_COMPILER=") + build.compiler,
                                       "-DCMAKE_C_FLAGS=-Werror", "-DCMAKE_PREFIX_PATH=" + Prefix.string(),
                                       "-DCMAKE_BUILD_TYPE=Release"};
    configure.insert(configure.end(), build.definitions.begin(), build.definitions.end());
    const ProgramResult configured = RunTool(TALMIREX_CMAKE_COMMAND, configure, BuildTimeout);
    ASSERT_EQ(configured.exitCode, 0) << Describe(configured) << configured.out << configured.err;
    // --verbose prints the compiler command lines, which the check for -std=c99 below searches.
    // With compiler extensions on, CMake would pass -std=gnu99 and the search would fail.
    const ProgramResult built = RunTool(TALMIREX_CMAKE_COMMAND, {"--build", binary.string(), "--verbose"}, BuildTimeout);
    ASSERT_EQ(built.exitCode, 0) << Describe(built) << built.out << built.err;
    EXPECT_NE(built.out.find("-std=c99"), std::string::npos) << built.out;

    // A C program on the shared library: no C++ library of its own.
    const std::string needed = NeededLibraries(binary / "label-pbm");
    // readelf prints the name in brackets, and the opening one ties the match to the start of the
    // name. The text stops after "0.", so the rest of the version may change.
    EXPECT_NE(needed.find("[libtalmirex-c.so.0."), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libstdc++"), std::string::npos) << needed;
    ExpectTheLabel(binary / "label-pbm", std::nullopt);
    ExpectTheLabel(binary / "label-pbm", "Short");
}

INSTANTIATE_TEST_SUITE_P(
    Finders, CExampleWithCMake,
    ::testing::Values(CMakeCase{"FindPackage", TALMIREX_GCC, {}},
                      CMakeCase{"PkgConfig", TALMIREX_CLANG, {"-DWITH_PKG_CONFIG=ON"}}),
    [](const ::testing::TestParamInfo<CMakeCase>& instance) { return std::string(instance.param.name); });

// The words of `pkg-config ARGS FILE` for the installed talmirex-c.pc.
std::vector<std::string> PkgConfigWords(std::vector<std::string> args) {
    args.push_back((Prefix / TALMIREX_INSTALL_LIBDIR / "pkgconfig/talmirex-c.pc").string());
    const ProgramResult run = RunTool(TALMIREX_PKG_CONFIG, args);
    EXPECT_EQ(run.exitCode, 0) << Describe(run) << run.err;
    std::istringstream words(run.out);
    std::vector<std::string> split;
    // Splits at whitespace with no regard for quotes or escapes, so the install prefix must not
    // contain blanks.
    for (std::string word; words >> word;) split.push_back(word);
    return split;
}

TEST(CExampleByHand, BuildsWithGccFromPkgConfigsFlagsOnTheSharedLibraryAndTheArchives) {
    const fs::path libdir = Prefix / TALMIREX_INSTALL_LIBDIR;
    struct Link {
        const char* name;
        std::vector<std::string> pkgConfig;
        std::vector<std::string> extra;
    };
    // The rpath lets the program find the shared library inside the prefix when it runs. -static
    // takes the archives instead, and there pkg-config's --static adds the libraries they need in
    // turn.
    for (const Link& link : {Link{"shared", {"--cflags", "--libs"}, {"-Wl,-rpath," + libdir.string()}},
                             Link{"static", {"--static", "--cflags", "--libs"}, {"-static"}}}) {
        SCOPED_TRACE(link.name);
        const fs::path program = testing::TestFolder() / (std::string("label-pbm-") + link.name);
        std::vector<std::string> args = StrictC;
        // The source comes before the libraries: a linker reads archives from left to right and
        // takes out what is already wanted by then, so the other order could leave the static link
        // with undefined symbols.
        args.push_back((Example / "label_pbm.c").string());
        for (const std::string& word : PkgConfigWords(link.pkgConfig)) args.push_back(word);
        args.insert(args.end(), link.extra.begin(), link.extra.end());
        args.insert(args.end(), {"-o", program.string()});
        const ProgramResult compiled = RunTool(TALMIREX_GCC, args, BuildTimeout);
        ASSERT_EQ(compiled.exitCode, 0) << Describe(compiled) << compiled.err;
        // C3h opens a two-byte sequence that a space cannot complete. The C program has to turn
        // such text into the same picture as FontBytesFromUtf8 leads to here.
        ExpectTheLabel(program, "A \xc3 malformed label");
    }
}

// A C program that reads a font file through `pkg-config talmirex-c-fontfile`:
// the 12-row font written out by the installed talmirex-render with spacing
// 1, drawn with spacing 0, leaves the bytes of the built-in font drawn with
// spacing 1.
TEST(CFontFileByHand, DrawsTheExportedFontAsTheBuiltInFontDraws) {
    const fs::path source = testing::TestFolder() / "font-file.c";
    // The temporary stream is closed at the end of this statement, so the source is complete
    // before gcc reads it.
    std::ofstream(source) << R"(#include <stdio.h>
#include "talmirex/talmirex_fontfile.h"
int main(int argc, char** argv) {
    static uint8_t pixels[160 * 20];
    talmirex_loaded_font* loaded = NULL;
    const talmirex_font* font = NULL;
    talmirex_surface surface;
    char message[256];
    int status = argc == 2 ? talmirex_load_font_file(argv[1], 0, &loaded, message, sizeof message) : TALMIREX_ERROR_NULL_POINTER;
    if (status != TALMIREX_OK) {
        fprintf(stderr, "%s: %s\n", talmirex_status_text(status), message);
        return 1;
    }
    if ((status = talmirex_loaded_font_table(loaded, &font)) == TALMIREX_OK &&
        (status = talmirex_indexed_surface(&surface, pixels, 160, 20, 160, 15)) == TALMIREX_OK)
        status = talmirex_draw_text(font, &surface, "Font files!", 11, 3, 4, 14, 0);
    talmirex_free_loaded_font(loaded);
    if (status != TALMIREX_OK) return 1;
    return fwrite(pixels, 1, sizeof pixels, stdout) == sizeof pixels ? 0 : 1;
}
)";
    const fs::path bdf = testing::TestFolder() / "talmirex12.bdf";
    // The spacing has to end up in the file's own advances: an "F" of 8 columns must move the pen
    // by 9 when drawn with spacing 0, as the built-in font does with spacing 1.
    const ProgramResult exported =
        RunTool((Prefix / "bin/talmirex-render").string(), {"--bdf", "12", "--spacing", "1", "--output", bdf.string()});
    ASSERT_EQ(exported.exitCode, 0) << Describe(exported) << exported.err;

    const fs::path program = testing::TestFolder() / "font-file";
    std::vector<std::string> args = StrictC;
    args.push_back(source.string());
    std::vector<std::string> flags{"--cflags", "--libs"};
    flags.push_back((Prefix / TALMIREX_INSTALL_LIBDIR / "pkgconfig/talmirex-c-fontfile.pc").string());
    const ProgramResult pkgConfig = RunTool(TALMIREX_PKG_CONFIG, flags);
    ASSERT_EQ(pkgConfig.exitCode, 0) << Describe(pkgConfig) << pkgConfig.err;
    std::istringstream words(pkgConfig.out);
    for (std::string word; words >> word;) args.push_back(word);
    args.insert(args.end(), {"-Wl,-rpath," + (Prefix / TALMIREX_INSTALL_LIBDIR).string(), "-o", program.string()});
    const ProgramResult compiled = RunTool(TALMIREX_GCC, args, BuildTimeout);
    ASSERT_EQ(compiled.exitCode, 0) << Describe(compiled) << compiled.err;

    const ProgramResult drawn = RunTool(program.string(), {bdf.string()});
    ASSERT_EQ(drawn.exitCode, 0) << Describe(drawn) << drawn.err;
    std::string expected(160 * 20, '\0');
    // Position 3, 4, colour 14 and the 160 by 20 surface repeat the numbers in the C source above
    // and must change together with them; the spacing differs, 1 here and 0 there.
    DrawTextWith(Font12, "Font files!", 3, 4, 14, 1, IndexedSurface(expected.data(), 160, 20, 160));
    EXPECT_EQ(drawn.out, expected);
    // 0Eh is colour 14: without ink, two blank surfaces would agree.
    EXPECT_NE(expected.find('\x0e'), std::string::npos);
}

// The header is C99 and nothing more, for each C compiler.
TEST(CHeaders, CompileAsStrictC99OnTheirOwn) {
    for (const char* header : {"talmirex/talmirex.h", "talmirex/talmirex_fontfile.h"}) {
        const fs::path source = testing::TestFolder() / "header-alone.c";
        // Nothing but the include, so a header that leaned on another one being included first
        // would not compile.
        std::ofstream(source) << "#include \"" << header << "\"\n";
        for (const char* compiler : {TALMIREX_GCC, TALMIREX_CLANG}) {
            std::vector<std::string> args = StrictC;
            args.insert(args.end(), {"-fsyntax-only", "-I" + (Prefix / "include").string(), source.string()});
            const ProgramResult compiled = RunTool(compiler, args);
            EXPECT_EQ(compiled.exitCode, 0) << header << " with " << compiler << ":\n" << compiled.err;
        }
    }
}

}  // namespace
}  // namespace talmirex
