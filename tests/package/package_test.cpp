// The installed package and the font library's source as other projects meet
// them: small projects outside this build, configured and built with g++ and
// clang++ against the prefix the fixture installed into (or against font/ as
// a subproject), then run.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "consumer/TextPicture.h"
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

struct Compiler {
    const char* name;
    const char* path;
};

const Compiler Gxx{"gxx", TALMIREX_GXX};
const Compiler Clangxx{"clangxx", TALMIREX_CLANGXX};

ProgramResult RunTool(const std::string& program, std::vector<std::string> args,
                  std::chrono::milliseconds timeout = testing::SafetyTimeout) {
    return RunningProgram(program, Args(std::move(args))).Finish(timeout);
}

// Configures and builds the project in `source` in a fresh directory; returns
// that directory. Fails the test with cmake's own output when a step fails.
fs::path ConfigureAndBuild(const fs::path& source, const std::string& buildName, const Compiler& compiler,
                           std::vector<std::string> definitions) {
    const fs::path build = testing::TestFolder() / (buildName + "-" + compiler.name);
    std::vector<std::string> configure{"-S", source.string(), "-B", build.string(),
                                       std::string("-DCMAKE_CXX_COMPILER=") + compiler.path,
                                       "-DCMAKE_PREFIX_PATH=" TALMIREX_PACKAGE_PREFIX, "-DCMAKE_BUILD_TYPE=Release"};
    configure.insert(configure.end(), definitions.begin(), definitions.end());
    const ProgramResult configured = RunTool(TALMIREX_CMAKE_COMMAND, configure, BuildTimeout);
    EXPECT_EQ(configured.exitCode, 0) << Describe(configured) << configured.out << configured.err;
    const ProgramResult built = RunTool(TALMIREX_CMAKE_COMMAND, {"--build", build.string(), "-j", "2"}, BuildTimeout);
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
        FontConsumerCase{"Subproject", "font-subproject", {"-DTALMIREX_SOURCE_DIR=" TALMIREX_SOURCE_DIR}, Gxx},
        FontConsumerCase{"Subproject", "font-subproject", {"-DTALMIREX_SOURCE_DIR=" TALMIREX_SOURCE_DIR}, Clangxx}),
    [](const ::testing::TestParamInfo<FontConsumerCase>& instance) {
        return std::string(instance.param.name) + "_" + instance.param.compiler.name;
    });

}  // namespace
}  // namespace talmirex
