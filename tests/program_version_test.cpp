// The three programs as their users meet them: each answers --version with
// its name, the package and the project's version, and -h as --help.

#include <gtest/gtest.h>

#include <string>

#include "support/RunProgram.h"
#include "talmirex/common/Version.h"

namespace talmirex {
namespace {

// Runs the built programs as child processes and checks their exit code and output for --version,
// -h and a refused --version=1. Every test loops over one table of names and paths, so a new
// program needs only a new row.
struct ProgramCase {
    const char* name;
    const char* path;
};

const ProgramCase Programs[] = {
    {"talmirex-sample", TALMIREX_SAMPLE_PATH},
    {"talmirex-render", TALMIREX_RENDER_PATH},
    {"talmirex-glyph-encoder", TALMIREX_ENCODER_PATH},
};

TEST(Programs, AnswerVersionWithTheirNameAndTheProjectsVersion) {
    for (const ProgramCase& program : Programs) {
        const testing::ProgramResult run = testing::RunProgram(program.path, testing::Args({"--version"}));
        EXPECT_TRUE(run.exited && run.exitCode == 0) << program.name << ": " << testing::Describe(run);
        // The line is compared whole, so the first row must print exactly "talmirex-sample
        // (talmirex) 0.2.0" and a line feed.
        EXPECT_EQ(run.out, std::string(program.name) + " (talmirex) " + std::string(common::ProjectVersion) + "\n");
        EXPECT_EQ(run.err, "") << program.name;
    }
    // The comparison above follows the constant wherever it goes; this literal pins it, so a new
    // version needs an edit here too.
    EXPECT_EQ(std::string(common::ProjectVersion), "0.2.0");
}

TEST(Programs, AnswerShortHAsHelp) {
    for (const ProgramCase& program : Programs) {
        const testing::ProgramResult help = testing::RunProgram(program.path, testing::Args({"--help"}));
        const testing::ProgramResult h = testing::RunProgram(program.path, testing::Args({"-h"}));
        EXPECT_TRUE(h.exited && h.exitCode == 0) << program.name << ": " << testing::Describe(h);
        EXPECT_EQ(h.out, help.out) << program.name;
        // Equal texts could both be empty, so a known option is looked for as well.
        EXPECT_NE(h.out.find("--version"), std::string::npos) << program.name;
    }
}

TEST(Programs, RefuseAValueForVersion) {
    for (const ProgramCase& program : Programs) {
        const testing::ProgramResult run = testing::RunProgram(program.path, testing::Args({"--version=1"}));
        EXPECT_TRUE(run.exited && run.exitCode == 2) << program.name << ": " << testing::Describe(run);
        EXPECT_NE(run.err.find("version"), std::string::npos) << program.name << ": " << run.err;
    }
}

}  // namespace
}  // namespace talmirex
