// Stopped and continued at the key wait, as a job of an interactive shell with
// job control on a real pseudo-terminal: while the program is stopped the
// terminal is as the program found it (the shell's line mode: typing echoes),
// and after `fg` the program's key settings are back, so one key ends the wait
// with exit code 0, Ctrl-C too.

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <termios.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/Missing.h"
#include "support/RunProgram.h"
#include "support/SampleRun.h"
#include "support/TestFolder.h"

namespace talmirex {
namespace {

using testing::PseudoTerminal;
using testing::RunningProgram;

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The process group that has the terminal: the one its signal keys would
// reach (asked on the master side, as a terminal emulator could).
pid_t ForegroundGroup(const PseudoTerminal& terminal) {
    pid_t group = -1;
    if (::ioctl(terminal.Master(), TIOCGPGRP, &group) != 0) return -1;
    return group;
}

// True while the process is stopped (state T in /proc).
bool Stopped(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t afterName = line.rfind(')');
    return afterName != std::string::npos && afterName + 2 < line.size() && line[afterName + 2] == 'T';
}

bool KeySettings(const struct termios& settings) { return (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0; }

struct Case {
    const char* name;
    std::string shell;
    std::vector<std::string> shellArgs;
    std::string key;  // typed after fg
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class JobControl : public ::testing::TestWithParam<Case> {};

TEST_P(JobControl, StoppedTheTerminalIsAsFoundAndAfterFgOneKeyEndsTheRunWithZero) {
    const Case& c = GetParam();
    if (!std::filesystem::exists(c.shell)) TALMIREX_SKIP_MISSING(c.shell);
    PseudoTerminal terminal;
    const struct termios found = terminal.Settings();
    // The shell's own output and the job's standard output arrive on pipes;
    // the terminal's echo of what is typed stays on the terminal.
    RunningProgram shell(c.shell, testing::Args(c.shellArgs).FromTerminal(terminal.Slave()));
    auto shellSays = [&](const std::string& text) { return shell.WaitForOut(text); };
    terminal.Type("echo shell-ready\n");
    ASSERT_TRUE(shellSays("shell-ready\n")) << shell.ErrSoFar();
    terminal.PendingOutput();

    const std::string shot = testing::FreshTestFile("screen.png");
    terminal.Type(Quoted(testing::SamplePath) + " --headless --screenshot " + Quoted(shot) + "\n");
    ASSERT_TRUE(shell.WaitUntil([&] { return std::filesystem::exists(shot); })) << shell.ErrSoFar();
    const pid_t job = ForegroundGroup(terminal);
    ASSERT_GT(job, 0);
    ASSERT_NE(job, shell.Pid());
    const struct termios keys = terminal.Settings();
    ASSERT_TRUE(KeySettings(keys));

    // What Ctrl-Z does where the terminal's signal keys are on.
    ASSERT_EQ(::kill(-job, SIGTSTP), 0);
    ASSERT_TRUE(shell.WaitUntil([&] { return Stopped(job) && ForegroundGroup(terminal) == shell.Pid(); }))
        << shell.ErrSoFar();
    EXPECT_EQ(testing::TermiosDifference(found, terminal.Settings()), "") << "while stopped";
    terminal.Type("echo while-stopped\n");
    ASSERT_TRUE(shellSays("while-stopped\n")) << shell.ErrSoFar();
    EXPECT_NE(terminal.PendingOutput().find("echo while-stopped"), std::string::npos) << "typing does not echo";

    terminal.Type("fg\n");
    ASSERT_TRUE(shell.WaitUntil([&] { return !Stopped(job) && KeySettings(terminal.Settings()); }))
        << "the key settings are not back; " << shell.ErrSoFar();
    EXPECT_EQ(testing::TermiosDifference(keys, terminal.Settings()), "") << "after fg";
    terminal.PendingOutput();
    terminal.Type(c.key);
    ASSERT_TRUE(shell.WaitUntil([&] { return ForegroundGroup(terminal) == shell.Pid(); })) << shell.ErrSoFar();
    terminal.Type("echo status-$?\n");
    EXPECT_TRUE(shellSays("status-0\n")) << shell.OutSoFar() << shell.ErrSoFar();
    EXPECT_EQ(testing::TermiosDifference(found, terminal.Settings()), "") << "after the end";
    // The key went to the program, not to the shell or the screen.
    EXPECT_EQ(terminal.PendingOutput().find(c.key), std::string::npos);

    terminal.Type("exit\n");
    const testing::ProgramResult result = shell.Finish();
    EXPECT_TRUE(result.exited) << testing::Describe(result);
}

const std::vector<std::string> Sh{"-i"};
const std::vector<std::string> Bash{"--norc", "--noprofile", "--noediting", "-i"};

INSTANTIATE_TEST_SUITE_P(Shells, JobControl,
                         ::testing::Values(Case{"sh_letter", "/bin/sh", Sh, "q"},
                                           Case{"sh_ctrl_c_an_ordinary_key", "/bin/sh", Sh, "\x03"},
                                           Case{"bash_letter", "/bin/bash", Bash, "q"},
                                           Case{"bash_ctrl_c_an_ordinary_key", "/bin/bash", Bash, "\x03"}),
                         [](const auto& shell) { return std::string(shell.param.name); });

}  // namespace
}  // namespace talmirex
