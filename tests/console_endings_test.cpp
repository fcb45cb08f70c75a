// The program's endings through the real built program and its real
// streams: what it writes on standard output, byte for byte, its exit code,
// and whether it got as far as the key wait (the screenshot is saved there).

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/SampleRun.h"
#include "support/TestFolder.h"

namespace talmirex {
namespace {

using testing::Args;
using testing::Input;
using testing::ProgramResult;
using testing::RunningProgram;
using testing::RunProgram;
using namespace std::chrono_literals;

const std::string& Sample = testing::SamplePath;
const std::string& FaultSample = testing::FaultSamplePath;
using testing::NoticeLine;

// A fresh screenshot path for one test; no file there yet.
std::string ShotPath(const std::string& name) { return testing::FreshTestFile(name + ".png"); }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

TEST(ConsoleEndings, ANormalRunWritesTheNoticeAloneAndEndsWithZeroWhateverTheInputIs) {
    struct Case {
        const char* name;
        Input input;
        std::string typed;  // for an open pipe: written, then the pipe is closed
    };
    const std::vector<Case> cases = {
        {"empty input", Input::AtEnd, ""},
        {"/dev/null", Input::DevNull, ""},
        {"no standard input at all", Input::NotOpen, ""},
        {"one key", Input::OpenPipe, "x"},
        {"an escape sequence from a pipe", Input::OpenPipe, "\x1b[15~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram program(Sample, Args({"--headless"}).From(c.input));
        if (c.input == Input::OpenPipe) {
            program.WriteInput(c.typed);
            program.CloseInput();
        }
        const ProgramResult result = program.Finish();
        ASSERT_TRUE(result.exited) << testing::Describe(result);
        EXPECT_EQ(result.exitCode, 0) << testing::Describe(result);
        EXPECT_EQ(result.out, NoticeLine);
        EXPECT_EQ(result.err, "");
        // The notice is followed by its 100 ms wait before anything can end.
        EXPECT_GE(result.elapsed, 100ms);
    }
}

TEST(ConsoleEndings, ANoticeThatCannotBeWrittenEndsTheRunWithTheWriteErrorAndSaysSo) {
    // The font module's start-up ends the run with the console's error
    // number as its exit code; the program says what failed on standard
    // error. A pipe nobody reads is such a failure too, not a SIGPIPE.
    struct Case {
        const char* name;
        testing::Output output;
        const char* path;
        int error;
    };
    const Case cases[] = {
        {"a full device", testing::Output::ToFile, "/dev/full", ENOSPC},
        {"standard output closed", testing::Output::Closed, nullptr, EBADF},
        {"standard output read-only", testing::Output::ReadOnlyFile, "/dev/null", EBADF},
        {"a pipe without a reader", testing::Output::PipeWithoutReader, nullptr, EPIPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shot = ShotPath("unwritten-notice");
        testing::StartOptions options = Args({"--headless", "--screenshot", shot});
        if (c.path != nullptr) {
            options.StdoutTo(c.path, c.output);
        } else {
            options.Stdout(c.output);
        }
        const ProgramResult result = RunProgram(Sample, options);
        ASSERT_TRUE(result.exited) << testing::Describe(result);
        EXPECT_EQ(result.exitCode, c.error);
        EXPECT_EQ(result.err,
                  std::string("talmirex-sample: cannot write to standard output: ") + std::strerror(c.error) + "\n");
        // Nothing after the notice ran: no screen, so no key wait and no screenshot.
        EXPECT_FALSE(Exists(shot));
    }
}

TEST(ConsoleEndings, ARefusedDriverEndsWithZeroAfterTheNoticeAloneAndNoScreen) {
    const std::string shot = ShotPath("refused-driver");
    const ProgramResult result =
        RunProgram(FaultSample, Args({"--refuse-driver", "--headless", "--screenshot", shot}));
    ASSERT_TRUE(result.exited) << testing::Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, NoticeLine);
    EXPECT_FALSE(Exists(shot));
}

TEST(ConsoleEndings, AScreenThatDidNotOpenEndsWithTheLibrarysErrorLineAndOne) {
    const std::string shot = ShotPath("no-graph-memory");
    const ProgramResult result =
        RunProgram(FaultSample, Args({"--no-graph-memory", "--headless", "--screenshot", shot}));
    ASSERT_TRUE(result.exited) << testing::Describe(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, NoticeLine + "BGI Error: Graphics not initialized (use InitGraph)\r\n");
    EXPECT_FALSE(Exists(shot));
    // The grey ramp was programmed before the first pixel met the guard: the
    // faults program reports the DAC at its end.
    for (const char* line : {"dac 0 0 0 0\n", "dac 1 4 4 4\n", "dac 20 24 24 24\n", "dac 56 32 32 32\n", "dac 63 60 60 60\n"}) {
        EXPECT_NE(result.err.find(line), std::string::npos) << line << result.err;
    }
}

TEST(ConsoleEndings, CtrlBreakEndsTheRunAtTheKeyWaitWithCaretCAnd255) {
    // The moment of the SIGINT: during the key wait itself, or during the
    // 100 ms wait after the notice, where it is kept for the key wait.
    struct Case {
        const char* name;
        bool atKeyWait;
    };
    for (const Case& c : {Case{"during the key wait", true}, Case{"during the wait after the notice", false}}) {
        SCOPED_TRACE(c.name);
        const std::string shot = ShotPath(c.atKeyWait ? "ctrl-break-key-wait" : "ctrl-break-notice-wait");
        // Input that stays open: only Ctrl-Break can end this wait.
        RunningProgram program(Sample, Args({"--headless", "--screenshot", shot}).From(Input::OpenPipe));
        if (c.atKeyWait) {
            ASSERT_TRUE(program.WaitUntil([&] { return Exists(shot); })) << program.OutSoFar();
        } else {
            ASSERT_TRUE(program.WaitForOut(NoticeLine)) << program.OutSoFar();
        }
        program.Signal(SIGINT);
        const ProgramResult result = program.Finish();
        ASSERT_TRUE(result.exited) << testing::Describe(result);
        EXPECT_EQ(result.exitCode, 255);
        EXPECT_EQ(result.out, NoticeLine + "^C\r\n");
        // Acted on at the key wait, so the screen was complete and saved.
        EXPECT_TRUE(Exists(shot));
        // The signal took nothing off the 100 ms wait.
        EXPECT_GE(result.elapsed, 100ms);
    }
}

TEST(CommandLine, HelpPrintsUsageOnStandardOutputAndEndsWithZeroBeforeAnythingElse) {
    const ProgramResult result = RunProgram(Sample, Args({"--help"}).From(Input::OpenPipe));
    ASSERT_TRUE(result.exited) << testing::Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("Usage: talmirex-sample ", 0), 0u) << result.out;
    for (const char* option : {"--screenshot FILE", "--headless", "--scale N", "--help"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
    // No module started: no notice, and no key was waited for on the open input.
    EXPECT_EQ(result.out.find("TALMIREX - font"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

TEST(CommandLine, ABadCommandLineEndsWithTwoAndAMessageBeforeAnythingElse) {
    struct Case {
        std::vector<std::string> args;
        const char* mentioned;  // the message names what was wrong
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--headless", "stray"}, "stray"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot="}, "--screenshot"},
        {{"--screenshot", "--headless"}, "--screenshot"},
        {{"--scale"}, "--scale"},
        {{"--scale", "0"}, "0"},
        {{"--scale", "17"}, "17"},
        {{"--scale", "2x"}, "2x"},
        {{"--scale=-3"}, "-3"},
        {{"--scale= 4"}, " 4"},
        {{"--headless=yes"}, "--headless"},
        {{"--help=me"}, "--help"},
        // A value the option cannot take is named with the range it can.
        {{"--scale", "-1"}, "N from 1 to 16, not '-1'"},
        {{"--scale", "+-4"}, "N from 1 to 16"},
        {{"--scale", "+4", "--scale=1x"}, "'1x'"},
        {{"--headless=1"}, "'--headless' takes no value"},
        {{"--help=1"}, "'--help' takes no value"},
        // Standard output carries the notice: no screenshot there.
        {{"--screenshot", "-"}, "standard output"},
        {{"--screenshot=-"}, "standard output"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += "[" + arg + "] ";
        SCOPED_TRACE(shown);
        const ProgramResult result = RunProgram(Sample, Args(c.args).From(Input::OpenPipe));
        ASSERT_TRUE(result.exited) << testing::Describe(result);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.mentioned), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
    }
}

TEST(CommandLine, GoodOptionsInBothSpellingsLeaveTheRunAsItIs) {
    const std::string separate = ShotPath("option-separate");
    const std::string attached = ShotPath("option-attached");
    struct Case {
        std::vector<std::string> args;
        std::string shot;  // expected to be written, if any
    };
    const std::vector<Case> cases = {
        {{"--headless", "--scale", "1"}, ""},
        {{"--headless", "--scale=16"}, ""},
        {{"--screenshot", separate, "--headless"}, separate},
        {{"--headless", "--screenshot=" + attached}, attached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const ProgramResult result = RunProgram(Sample, Args(c.args));
        ASSERT_TRUE(result.exited) << testing::Describe(result);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, NoticeLine);
        EXPECT_EQ(result.err, "");
        if (!c.shot.empty()) {
            EXPECT_TRUE(Exists(c.shot));
        }
    }
}

}  // namespace
}  // namespace talmirex
