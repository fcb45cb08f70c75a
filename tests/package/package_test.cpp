// The installed package and the font library's source as other projects meet
// them: small projects outside this build, configured and built with g++ and
// clang++ against the prefix the fixture installed into (or against font/ as
// a subproject), then run.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "consumer/TextPicture.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

namespace talmirex {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Args;
using testing::Describe;
using testing::ProgramResult;
using testing::RunningProgram;

constexpr std::chrono::milliseconds BuildTimeout = 240s;
// A build of the whole tree, on a machine of two cores busy with other tests.
constexpr std::chrono::milliseconds TreeBuildTimeout = 900s;

struct Compiler {
    const char* name;
    const char* path;
};

void PrintTo(const Compiler& compiler, std::ostream* out) { *out << compiler.path; }

const Compiler Gxx{"gxx", TALMIREX_GXX};
const Compiler Clangxx{"clangxx", TALMIREX_CLANGXX};

ProgramResult RunTool(const std::string& program, std::vector<std::string> args,
                  std::chrono::milliseconds timeout = testing::SafetyTimeout) {
    return RunningProgram(program, Args(std::move(args))).Finish(timeout);
}

// Configures and builds the project in `source` in a fresh directory; returns
// that directory. Fails the test with cmake's own output when a step fails.
// The package is found in `prefix`, the fixture's unless told.
fs::path ConfigureAndBuild(const fs::path& source, const std::string& buildName, const Compiler& compiler,
                           std::vector<std::string> definitions, const fs::path& prefix = TALMIREX_PACKAGE_PREFIX,
                           std::chrono::milliseconds buildTimeout = BuildTimeout) {
    const fs::path build = testing::TestFolder() / (buildName + "-" + compiler.name);
    std::vector<std::string> configure{"-S", source.string(), "-B", build.string(),
                                       std::string("-DCMAKE_CXX_COMPILER=") + compiler.path,
                                       "-DCMAKE_PREFIX_PATH=" + prefix.string(), "-DCMAKE_BUILD_TYPE=Release"};
    configure.insert(configure.end(), definitions.begin(), definitions.end());
    const ProgramResult configured = RunTool(TALMIREX_CMAKE_COMMAND, configure, BuildTimeout);
    EXPECT_EQ(configured.exitCode, 0) << Describe(configured) << configured.out << configured.err;
    const ProgramResult built = RunTool(TALMIREX_CMAKE_COMMAND, {"--build", build.string(), "-j", "2"}, buildTimeout);
    EXPECT_EQ(built.exitCode, 0) << Describe(built) << built.out << built.err;
    return build;
}

// The shared libraries a program was linked against, as its dynamic section
// names them.
std::string NeededLibraries(const fs::path& program) {
    const ProgramResult dynamic = RunTool(TALMIREX_READELF, {"--dynamic", program.string()});
    EXPECT_EQ(dynamic.exitCode, 0) << Describe(dynamic) << dynamic.err;
    std::string needed;
    for (std::size_t at = dynamic.out.find("(NEEDED)"); at != std::string::npos;
         at = dynamic.out.find("(NEEDED)", at + 1)) {
        needed += dynamic.out.substr(at, dynamic.out.find('\n', at) - at) + "\n";
    }
    return needed;
}

// The SONAME a shared library names itself by.
std::string SharedObjectName(const fs::path& library) {
    const ProgramResult dynamic = RunTool(TALMIREX_READELF, {"--dynamic", library.string()});
    EXPECT_EQ(dynamic.exitCode, 0) << Describe(dynamic) << dynamic.err;
    const std::size_t at = dynamic.out.find("(SONAME)");
    if (at == std::string::npos) return "";
    const std::size_t open = dynamic.out.find('[', at);
    const std::size_t close = dynamic.out.find(']', open);
    return dynamic.out.substr(open + 1, close - open - 1);
}

// As on a machine without libpng-dev and libsdl2-dev: find_package() finds
// neither, and GoogleTest neither.
const std::vector<std::string> WithoutPlatformPackages{
    "-DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON",
    "-DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"};

struct FontConsumerCase {
    const char* name;
    const char* project;              // under tests/package/
    std::vector<std::string> extra;   // further -D definitions
    Compiler compiler;
};

void PrintTo(const FontConsumerCase& consumer, std::ostream* out) {
    *out << consumer.name << " with " << consumer.compiler.path;
}

class FontLibraryAlone : public ::testing::TestWithParam<FontConsumerCase> {};

// The program draws the same pixels as the build tree's library, needs no
// shared library of the platform's (libpng, zlib, SDL2), and its project
// (tests/package/*/CMakeLists.txt) checks that finding the font library
// looked for none of them.
TEST_P(FontLibraryAlone, BuildsLinksAndDrawsWithoutThePlatformsPackages) {
    const FontConsumerCase& consumer = GetParam();
    std::vector<std::string> definitions = WithoutPlatformPackages;
    definitions.insert(definitions.end(), consumer.extra.begin(), consumer.extra.end());
    const fs::path build = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "tests/package" / consumer.project,
                                             consumer.name, consumer.compiler, definitions);
    const fs::path program = build / "font-consumer";
    ASSERT_TRUE(fs::exists(program));

    const ProgramResult result = RunTool(program.string(), {});
    ASSERT_EQ(result.exitCode, 0) << Describe(result) << result.err;
    EXPECT_EQ(result.out, packagetest::TextPictures("Hi!"));
    const std::string needed = NeededLibraries(program);
    for (const char* platformLibrary : {"libpng", "libz", "SDL2"}) {
        EXPECT_EQ(needed.find(platformLibrary), std::string::npos) << needed;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Consumers, FontLibraryAlone,
    ::testing::Values(
        FontConsumerCase{"InstalledFontComponent", "font-only", {"-DTALMIREX_COMPONENTS=font"}, Gxx},
        FontConsumerCase{"InstalledFontComponent", "font-only", {"-DTALMIREX_COMPONENTS=font"}, Clangxx},
        FontConsumerCase{"InstalledNoComponents", "font-only", {"-DTALMIREX_COMPONENTS="}, Gxx},
        FontConsumerCase{"InstalledNoComponents", "font-only", {"-DTALMIREX_COMPONENTS="}, Clangxx},
        // The installed archive linked into a shared library of the user's:
        // its code is position-independent.
        FontConsumerCase{"InstalledInSharedLibrary", "font-only",
                         {"-DTALMIREX_COMPONENTS=font", "-DCONSUMER_LIBRARY=ON"}, Gxx},
        FontConsumerCase{"InstalledInSharedLibrary", "font-only",
                         {"-DTALMIREX_COMPONENTS=font", "-DCONSUMER_LIBRARY=ON"}, Clangxx},
        FontConsumerCase{"Subproject", "font-subproject", {"-DTALMIREX_SOURCE_DIR=" TALMIREX_SOURCE_DIR}, Gxx},
        FontConsumerCase{"Subproject", "font-subproject", {"-DTALMIREX_SOURCE_DIR=" TALMIREX_SOURCE_DIR}, Clangxx}),
    [](const ::testing::TestParamInfo<FontConsumerCase>& instance) {
        return std::string(instance.param.name) + "_" + instance.param.compiler.name;
    });

// The whole tree as another project adds it (tests/package/tree-subproject):
// no tests, benchmarks or install rules of ours come with it. The project
// hides GoogleTest and Google Benchmark, so a test or benchmark folder added
// by default would stop its configuration.
TEST(TreeAsSubproject, BringsNoTestsBenchmarksOrInstallRulesAndItsFontLibraryDraws) {
    const fs::path build = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "tests/package/tree-subproject", "tree",
                                             Gxx, {"-DTALMIREX_SOURCE_DIR=" TALMIREX_SOURCE_DIR,
                                                   "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                                                   "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"},
                                             TALMIREX_PACKAGE_PREFIX, TreeBuildTimeout);
    const ProgramResult listed = RunTool(TALMIREX_CMAKE_COMMAND, {"--build", build.string(), "--target", "help"});
    ASSERT_EQ(listed.exitCode, 0) << Describe(listed) << listed.err;
    for (const char* target : {"package_test", "text_drawing_test", "talmirex-bench", "install"}) {
        EXPECT_EQ(listed.out.find(std::string("... ") + target + "\n"), std::string::npos) << target;
    }

    const ProgramResult result = RunTool((build / "font-consumer").string(), {});
    ASSERT_EQ(result.exitCode, 0) << Describe(result) << result.err;
    EXPECT_EQ(result.out, packagetest::TextPictures("Hi!"));
}

// The tree built with BUILD_SHARED_LIBS and without FreeType, then installed:
// the fonts, the screen and the sample build without it; every library is a
// versioned shared object named by its minor version; the installed sample
// finds its libraries, and a program that finds the package links the font
// library's shared object.
TEST(SharedBuild, InstallsVersionedSharedLibrariesThatProgramsLinkAndRun) {
    const fs::path prefix = testing::TestFolder() / "shared-prefix";
    const fs::path tree = ConfigureAndBuild(TALMIREX_SOURCE_DIR, "shared-tree", Gxx,
                                            {"-DBUILD_SHARED_LIBS=ON", "-DTALMIREX_BUILD_TESTS=OFF",
                                             "-DTALMIREX_BUILD_BENCHMARKS=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_Freetype=ON"},
                                            TALMIREX_PACKAGE_PREFIX, TreeBuildTimeout);
    const ProgramResult installed =
        RunTool(TALMIREX_CMAKE_COMMAND, {"--install", tree.string(), "--prefix", prefix.string()}, BuildTimeout);
    ASSERT_EQ(installed.exitCode, 0) << Describe(installed) << installed.out << installed.err;

    for (const char* library : {"libtalmirex", "libtalmirex-screen", "libtalmirex-platform"}) {
        const fs::path file = prefix / "lib" / (std::string(library) + ".so.0.2.0");
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(SharedObjectName(file), std::string(library) + ".so.0.2");
        EXPECT_FALSE(fs::exists(prefix / "lib" / (std::string(library) + ".a"))) << library;
    }
    EXPECT_FALSE(fs::exists(prefix / "lib/pkgconfig/talmirex-fontfile.pc")) << "built without FreeType";
    EXPECT_FALSE(fs::exists(prefix / "bin/talmirex-render")) << "built without FreeType";

    const ProgramResult version = RunTool((prefix / "bin/talmirex-sample").string(), {"--version"});
    EXPECT_EQ(version.exitCode, 0) << Describe(version) << version.err;
    EXPECT_NE(version.out.find("0.2.0"), std::string::npos) << version.out;

    const fs::path consumer = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "tests/package/font-only",
                                                "shared-consumer", Gxx, {"-DTALMIREX_COMPONENTS=font"}, prefix);
    const fs::path program = consumer / "font-consumer";
    EXPECT_NE(NeededLibraries(program).find("[libtalmirex.so.0.2]"), std::string::npos) << NeededLibraries(program);
    const ProgramResult result = RunTool(program.string(), {});
    ASSERT_EQ(result.exitCode, 0) << Describe(result) << result.err;
    EXPECT_EQ(result.out, packagetest::TextPictures("Hi!"));
}

// The installed headers, relative to PREFIX/include.
std::vector<fs::path> InstalledHeaders() {
    const fs::path include = fs::path(TALMIREX_PACKAGE_PREFIX) / "include";
    std::vector<fs::path> installed;
    for (const auto& entry : fs::recursive_directory_iterator(include)) {
        if (entry.is_regular_file()) installed.push_back(fs::relative(entry.path(), include));
    }
    std::sort(installed.begin(), installed.end());
    return installed;
}

// A source file in the test's folder that includes `header` alone.
fs::path SourceIncluding(const fs::path& header) {
    std::string stem = header.string();
    std::replace(stem.begin(), stem.end(), '/', '-');
    const fs::path source = testing::TestFolder() / (stem + "-alone.cpp");
    std::ofstream(source) << "#include \"" << header.string() << "\"\n";
    return source;
}

const std::string InstalledIncludeOption = "-I" TALMIREX_PACKAGE_PREFIX "/include";

// Only public headers are installed, each complete on its own and quiet under
// the warnings a careful user turns on, with either compiler: none of the
// platform's internal headers or the test hooks, nothing that includes a
// header left behind.
TEST(InstalledHeaders, AreThePublicOnesAndEachCompilesOnItsOwnWithoutWarnings) {
    const std::vector<fs::path> installed = InstalledHeaders();
    ASSERT_FALSE(installed.empty());
    for (const char* privateFolder : {"platform/internal/talmirex/platform", "tests/hooks"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(TALMIREX_SOURCE_DIR) / privateFolder)) {
            const fs::path name = entry.path().filename();
            for (const fs::path& header : installed) EXPECT_NE(header.filename(), name) << header << " is installed";
        }
    }
    for (const fs::path& header : installed) {
        const fs::path source = SourceIncluding(header);
        for (const Compiler& compiler : {Gxx, Clangxx}) {
            const ProgramResult compiled =
                RunTool(compiler.path, {"-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Wpedantic", "-Wconversion",
                                        "-Wsign-conversion", "-Wshadow", "-Werror", InstalledIncludeOption,
                                        source.string()});
            EXPECT_EQ(compiled.exitCode, 0) << header << " with " << compiler.path << ":\n" << compiled.err;
            EXPECT_EQ(compiled.err, "") << header << " with " << compiler.path;
        }
    }
}

// A translation unit older than C++20 that includes any public header stops
// at once, with the one line that says why (and the compiler's own line that
// it stopped), not with errors from inside the headers.
TEST(InstalledHeaders, EachStopsACxx17TranslationUnitWithOneLineThatSaysItNeedsCxx20) {
    for (const fs::path& header : InstalledHeaders()) {
        // The C interface's headers are C, for any C or C++ translation unit.
        if (header == "talmirex/talmirex.h" || header == "talmirex/talmirex_fontfile.h") continue;
        const fs::path source = SourceIncluding(header);
        for (const Compiler& compiler : {Gxx, Clangxx}) {
            const ProgramResult compiled = RunTool(
                compiler.path, {"-std=c++17", "-fsyntax-only", InstalledIncludeOption, source.string()});
            EXPECT_NE(compiled.exitCode, 0) << header << " with " << compiler.path;
            std::vector<std::string> errors;
            std::istringstream lines(compiled.err);
            for (std::string line; std::getline(lines, line);) {
                if (line.find("error:") != std::string::npos) errors.push_back(line);
            }
            ASSERT_FALSE(errors.empty()) << header << " with " << compiler.path << ":\n" << compiled.err;
            EXPECT_NE(errors[0].find("talmirex needs C++20"), std::string::npos)
                << header << " with " << compiler.path << ":\n" << compiled.err;
            EXPECT_LE(errors.size(), 2u) << header << " with " << compiler.path << ":\n" << compiled.err;
            if (errors.size() == 2) {
                EXPECT_TRUE(errors[1].find("fatal error") != std::string::npos &&
                            errors[1].find("compilation stopped here: C++20 needed") != std::string::npos)
                    << header << " with " << compiler.path << ":\n" << compiled.err;
            }
        }
    }
}

// The screen's part of the package: the README's DrawText16 snippet, built
// against the installed talmirex::screen, colours the pixels the same draw
// colours on a 640 x 480 surface of colour numbers.
// Found with find_package or, WITH_PKG_CONFIG, through the talmirex-screen
// and talmirex-platform modules.
struct ScreenConsumerCase {
    const char* name;
    std::vector<std::string> definitions;
    Compiler compiler;
};

void PrintTo(const ScreenConsumerCase& consumer, std::ostream* out) {
    *out << consumer.name << " with " << consumer.compiler.path;
}

class ScreenPackage : public ::testing::TestWithParam<ScreenConsumerCase> {};

TEST_P(ScreenPackage, TheReadmesDrawText16SnippetDrawsOnTheOpenScreen) {
    const fs::path build = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "tests/package/screen",
                                             GetParam().name, GetParam().compiler, GetParam().definitions);
    const ProgramResult result = RunTool((build / "screen-consumer").string(), {});
    ASSERT_EQ(result.exitCode, 0) << Describe(result) << result.out << result.err;

    std::vector<std::uint8_t> screen(640 * 480);
    IndexedSurface expected(screen.data(), 640, 480, 640);
    DrawTextWith(Font16, "Hello", 10, 40, 8015, 3, expected);
    const auto coloured = std::count_if(screen.begin(), screen.end(), [](std::uint8_t pixel) { return pixel != 0; });
    ASSERT_GT(coloured, 0);
    EXPECT_EQ(result.out, std::to_string(coloured) + "\n");
}

// The examples (examples/*/), built as their comments say and run; their
// pictures read back.

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // R, G, B, A per pixel, row by row

    std::uint32_t At(int x, int y) const {
        const std::size_t offset = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        const std::uint8_t* pixel = &pixels[offset];
        return std::uint32_t{pixel[0]} << 24 | std::uint32_t{pixel[1]} << 16 | std::uint32_t{pixel[2]} << 8 | pixel[3];
    }
};

std::optional<RgbaImage> ReadRgbaPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    RgbaImage read;
    read.width = static_cast<int>(image.width);
    read.height = static_cast<int>(image.height);
    read.pixels.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, read.pixels.data(), 0, nullptr) == 0) return std::nullopt;
    return read;
}

struct Pbm {
    int width = 0;
    int height = 0;
    std::string rows;  // packed bits, most significant first, (width + 7) / 8 bytes a row

    bool Ink(int x, int y) const {
        const auto byte = static_cast<std::uint8_t>(rows[static_cast<std::size_t>(y * ((width + 7) / 8) + x / 8)]);
        return ((byte >> (7 - x % 8)) & 1) != 0;
    }
};

std::optional<Pbm> ReadPbm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Pbm pbm;
    if (!(in >> magic >> pbm.width >> pbm.height) || magic != "P4" || in.get() != '\n') return std::nullopt;
    std::ostringstream rest;
    rest << in.rdbuf();
    pbm.rows = rest.str();
    if (pbm.rows.size() != static_cast<std::size_t>((pbm.width + 7) / 8 * pbm.height)) return std::nullopt;
    return pbm;
}

ProgramResult RunExample(const fs::path& build, const std::string& program, const fs::path& output) {
    EXPECT_TRUE(fs::exists(build / program)) << program << " was not built";
    ProgramResult result = RunTool((build / program).string(), {output.string()});
    EXPECT_EQ(result.exitCode, 0) << Describe(result) << result.err;
    EXPECT_TRUE(fs::exists(output)) << output;
    return result;
}

class Examples : public ::testing::TestWithParam<Compiler> {};


// gradient-banner: "The quick brown fox jumps", 24-row font, gradient 7002,
// centred by its ink box on 320 x 48, clipped 16 pixels in from each side.
TEST_P(Examples, TheFindPackageExampleWritesItsCentredClippedGradientBanner) {
    const fs::path build = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "examples/find-package", "find-package",
                                             GetParam(), {});
    const fs::path png = testing::TestFolder() / "banner.png";
    RunExample(build, "gradient-banner", png);
    const std::optional<RgbaImage> image = ReadRgbaPng(png);
    ASSERT_TRUE(image) << png;
    ASSERT_EQ(image->width, 320);
    ASSERT_EQ(image->height, 48);

    // The same drawing as colour numbers: every colour number stands for one
    // colour of the image and no two numbers share one, 0 the background.
    const TextString text = "The quick brown fox jumps";
    const Rect ink = InkBox(Font24, text, 0, 0, 1);
    std::vector<std::uint8_t> numbers(320 * 48);
    IndexedSurface expected(numbers.data(), 320, 48, 320);
    expected.SetClip({16, 0, 304, 48});
    DrawTextWith(Font24, text, static_cast<std::int16_t>((320 - ink.Width()) / 2 - ink.left),
                 static_cast<std::int16_t>((48 - ink.Height()) / 2 - ink.top), 7002, 1, expected);
    std::map<int, std::uint32_t> colourOfNumber;
    std::map<std::uint32_t, int> numberOfColour;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int number = numbers[static_cast<std::size_t>(y * 320 + x)];
            const std::uint32_t colour = image->At(x, y);
            ASSERT_EQ(colourOfNumber.emplace(number, colour).first->second, colour) << "at " << x << "," << y;
            ASSERT_EQ(numberOfColour.emplace(colour, number).first->second, number) << "at " << x << "," << y;
        }
    }
    EXPECT_GE(colourOfNumber.size(), 10u) << "a gradient shows many colours";

    // Seen in the image alone: ink only inside the clip, cut at both of its
    // sides, and as far from the top as from the bottom.
    const std::uint32_t background = image->At(0, 0);
    Rect seen;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (image->At(x, y) != background) seen = Union(seen, {x, y, x + 1, y + 1});
        }
    }
    EXPECT_EQ(seen.left, 16);
    EXPECT_EQ(seen.right, 304);
    EXPECT_LE(std::abs(seen.top - (48 - seen.bottom)), 1) << seen.top << " above, " << 48 - seen.bottom << " below";
}

// hello-pbm: "Hello, world", 16-row font, on a 1-bit surface the size of its
// ink box and a 2-pixel border.
TEST_P(Examples, ThePkgConfigExampleWritesThePbmOfItsMeasuredText) {
    const fs::path build = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "examples/pkg-config", "pkg-config",
                                             GetParam(), {});
    const fs::path file = testing::TestFolder() / "hello.pbm";
    RunExample(build, "hello-pbm", file);
    const std::optional<Pbm> pbm = ReadPbm(file);
    ASSERT_TRUE(pbm) << file << " is not a binary PBM file";

    // The ink fills the image but for the border, which is blank.
    Rect seen;
    for (int y = 0; y < pbm->height; ++y) {
        for (int x = 0; x < pbm->width; ++x) {
            if (pbm->Ink(x, y)) seen = Union(seen, {x, y, x + 1, y + 1});
        }
    }
    EXPECT_EQ(seen, (Rect{2, 2, pbm->width - 2, pbm->height - 2}));

    const TextString text = "Hello, world";
    const Rect ink = InkBox(Font16, text, 0, 0, 1);
    ASSERT_EQ(pbm->width, ink.Width() + 4);
    ASSERT_EQ(pbm->height, ink.Height() + 4);
    std::string rows(pbm->rows.size(), '\0');
    BitRowSurface expected(rows.data(), pbm->width, pbm->height, (pbm->width + 7) / 8);
    DrawTextWith(Font16, text, static_cast<std::int16_t>(2 - ink.left), static_cast<std::int16_t>(2 - ink.top), 1, 1,
                 expected);
    EXPECT_EQ(pbm->rows, rows);
}

struct FontFileExampleCase {
    const char* name;
    std::vector<std::string> definitions;
    Compiler compiler;
};

void PrintTo(const FontFileExampleCase& example, std::ostream* out) { *out << example.name; }

class FontFileExample : public ::testing::TestWithParam<FontFileExampleCase> {};

// font-file-pbm, found through the fontfile component or through
// `pkg-config talmirex-fontfile`: the 12-row font written out by the
// installed talmirex-render with spacing 2, drawn with spacing 0, is the
// built-in font's text with spacing 2.
TEST_P(FontFileExample, DrawsAFontFileAsTheBuiltInFontDraws) {
    const fs::path build = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "examples/font-file", GetParam().name,
                                             GetParam().compiler, GetParam().definitions);
    const fs::path bdf = testing::TestFolder() / "talmirex12.bdf";
    const ProgramResult exported = RunTool(TALMIREX_PACKAGE_PREFIX "/bin/talmirex-render",
                                           {"--bdf", "12", "--spacing", "2", "--output", bdf.string()});
    ASSERT_EQ(exported.exitCode, 0) << Describe(exported) << exported.err;
    const fs::path file = testing::TestFolder() / "text.pbm";
    ASSERT_TRUE(fs::exists(build / "font-file-pbm"));
    const ProgramResult drawn = RunTool((build / "font-file-pbm").string(), {bdf.string(), file.string(), "Font files!"});
    ASSERT_EQ(drawn.exitCode, 0) << Describe(drawn) << drawn.err;
    const std::optional<Pbm> pbm = ReadPbm(file);
    ASSERT_TRUE(pbm) << file << " is not a binary PBM file";

    const TextString text = "Font files!";
    const Rect ink = InkBox(Font12, text, 0, 0, 2);
    ASSERT_EQ(pbm->width, ink.Width() + 2);
    ASSERT_EQ(pbm->height, ink.Height() + 2);
    std::string rows(pbm->rows.size(), '\0');
    DrawTextWith(Font12, text, static_cast<std::int16_t>(1 - ink.left), static_cast<std::int16_t>(1 - ink.top), 1, 2,
                 BitRowSurface(rows.data(), pbm->width, pbm->height, (pbm->width + 7) / 8));
    EXPECT_EQ(pbm->rows, rows);
}

INSTANTIATE_TEST_SUITE_P(Finders, FontFileExample,
                         ::testing::Values(FontFileExampleCase{"FindPackage", {}, Gxx},
                                           FontFileExampleCase{"PkgConfig", {"-DWITH_PKG_CONFIG=ON"}, Clangxx}),
                         [](const ::testing::TestParamInfo<FontFileExampleCase>& instance) {
                             return std::string(instance.param.name);
                         });

// font-table-pbm (examples/font-table/): its build makes the glyph table
// FileFont from a font file with the installed glyph encoder (--from-font,
// then --table) and links it. From the 16-row font written out as BDF (each
// advance W + 1), drawn with spacing 0, its text is the built-in font's with
// spacing 1.
TEST_P(Examples, TheFontTableExampleDrawsWithATableMadeFromAFontFile) {
    const fs::path bdf = testing::TestFolder() / "talmirex16.bdf";
    const ProgramResult exported =
        RunTool(TALMIREX_PACKAGE_PREFIX "/bin/talmirex-render", {"--bdf", "16", "--output", bdf.string()});
    ASSERT_EQ(exported.exitCode, 0) << Describe(exported) << exported.err;
    const fs::path build = ConfigureAndBuild(fs::path(TALMIREX_SOURCE_DIR) / "examples/font-table", "font-table",
                                             GetParam(), {"-DFONT_FILE=" + bdf.string()});
    ASSERT_TRUE(fs::exists(build / "font-table-pbm"));
    const fs::path file = testing::TestFolder() / "table.pbm";
    const TextString text = "Tables, from files!";
    const ProgramResult drawn = RunTool((build / "font-table-pbm").string(), {file.string(), "Tables, from files!"});
    ASSERT_EQ(drawn.exitCode, 0) << Describe(drawn) << drawn.err;
    const std::optional<Pbm> pbm = ReadPbm(file);
    ASSERT_TRUE(pbm) << file << " is not a binary PBM file";

    const Rect ink = InkBox(Font16, text, 0, 0, 1);
    ASSERT_EQ(pbm->width, ink.Width() + 2);
    ASSERT_EQ(pbm->height, ink.Height() + 2);
    std::string rows(pbm->rows.size(), '\0');
    DrawTextWith(Font16, text, static_cast<std::int16_t>(1 - ink.left), static_cast<std::int16_t>(1 - ink.top), 1, 1,
                 BitRowSurface(rows.data(), pbm->width, pbm->height, (pbm->width + 7) / 8));
    EXPECT_EQ(pbm->rows, rows);
}

std::string CompilerName(const ::testing::TestParamInfo<Compiler>& instance) { return instance.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Finders, ScreenPackage,
    ::testing::Values(ScreenConsumerCase{"FindPackage", {}, Gxx}, ScreenConsumerCase{"FindPackage", {}, Clangxx},
                      ScreenConsumerCase{"PkgConfig", {"-DWITH_PKG_CONFIG=ON"}, Gxx},
                      ScreenConsumerCase{"PkgConfig", {"-DWITH_PKG_CONFIG=ON"}, Clangxx}),
    [](const ::testing::TestParamInfo<ScreenConsumerCase>& instance) {
        return std::string(instance.param.name) + "_" + instance.param.compiler.name;
    });
INSTANTIATE_TEST_SUITE_P(Compilers, Examples, ::testing::Values(Gxx, Clangxx), CompilerName);

}  // namespace
}  // namespace talmirex
