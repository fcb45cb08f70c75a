// Keys from a real terminal: the built program run on a pseudo-terminal as
// its controlling terminal, typed at like a keyboard; and the key source on
// its own, reading what one key press sends.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/SampleRun.h"
#include "support/TestFolder.h"
#include "talmirex/platform/TerminalKeys.h"

namespace talmirex {
namespace {

using console::KeyWaitOutcome;
using console::TerminalKeySource;
using testing::ProgramResult;
using testing::PseudoTerminal;
using testing::RunningProgram;

const std::string& Sample = testing::SamplePath;
using testing::NoticeLine;

// A fresh screenshot path for one test; no file there yet.
std::string ShotPath(const std::string& name) { return testing::FreshTestFile(name + ".png"); }

std::string Printable(const std::string& bytes) {
    std::string shown;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
        } else {
            static const char digits[] = "0123456789ABCDEF";
            shown += std::string("<") + digits[c >> 4] + digits[c & 15] + ">";
        }
    }
    return shown;
}

// The program on the terminal, started and brought to its key wait (the
// screenshot is saved there, the terminal set up long before).
struct TerminalRun {
    PseudoTerminal terminal;
    struct termios before = terminal.Settings();
    std::string shot;
    std::unique_ptr<RunningProgram> program;

    explicit TerminalRun(const std::string& name, bool start = true) : shot(ShotPath(name)) {
        if (start) Start();
    }
    void Start() {
        program = std::make_unique<RunningProgram>(
            Sample, testing::Args({"--headless", "--screenshot", shot}).FromTerminal(terminal.Slave()));
    }
    bool ReachKeyWait() {
        return program->WaitUntil([&] { return std::filesystem::exists(shot); });
    }
    bool ReachNotice() { return program->WaitForOut(NoticeLine); }

    // After the run: the terminal is as it was found.
    void ExpectTerminalRestored() {
        EXPECT_EQ(testing::TermiosDifference(before, terminal.Settings()), "");
    }
};

TEST(TerminalKeys, AnyKeyOnTheTerminalEndsTheRunWithZeroAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::string typed;  // what the key press sends
    };
    const std::vector<Case> cases = {
        {"a letter", "a"},
        {"Enter", "\r"},
        {"Ctrl-C, an ordinary key here", "\x03"},
        {"Ctrl-\\, no quit signal", "\x1c"},
        {"Ctrl-Z, no suspend", "\x1a"},
        {"Ctrl-S, no flow control", "\x13"},
        {"Ctrl-V, no literal-next", "\x16"},
        {"Ctrl-D, no end of file", "\x04"},
        {"function key F5", "\x1b[15~"},
        {"cursor up", "\x1b[A"},
        {"Ctrl-cursor-right", "\x1b[1;5C"},
        {"F1 as SS3", "\x1bOP"},
        {"F1 on the Linux console", "\x1b[[A"},
        {"Alt-x", "\x1bx"},
        {"Escape alone", "\x1b"},
        {"a UTF-8 letter", "\xc3\xa9"},
        {"a three-byte UTF-8 character", "\xe2\x82\xac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalRun run("key");
        ASSERT_TRUE(run.ReachKeyWait()) << run.program->OutSoFar();
        run.terminal.Type(c.typed);
        const ProgramResult result = run.program->Finish();
        ASSERT_TRUE(result.exited) << testing::Describe(result);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, NoticeLine);
        // Not shown on the terminal, and nothing of the key left for the shell.
        EXPECT_EQ(Printable(run.terminal.PendingOutput()), "");
        run.ExpectTerminalRestored();
        EXPECT_EQ(Printable(run.terminal.LeftOverInput()), "");
    }
}

TEST(TerminalKeys, AKeyTypedBeforeTheKeyWaitIsKeptForIt) {
    // Typed before the program started, or during the 100 ms wait after the
    // notice (the terminal was set up before the notice): setting the
    // terminal up discards nothing, so the key wait finds the key.
    struct Case {
        const char* name;
        bool beforeStart;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"a letter before the start", true, "q"},
        {"a function key before the start", true, "\x1b[15~"},
        {"a letter after the notice", false, "q"},
        {"Ctrl-C after the notice", false, "\x03"},
        {"a function key after the notice", false, "\x1b[15~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerminalRun run("early-key", false);
        if (c.beforeStart) {
            run.terminal.Type(c.typed);
            run.Start();
        } else {
            run.Start();
            ASSERT_TRUE(run.ReachNotice()) << run.program->OutSoFar();
            run.terminal.Type(c.typed);
        }
        const ProgramResult result = run.program->Finish();
        ASSERT_TRUE(result.exited) << testing::Describe(result);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, NoticeLine);
        run.ExpectTerminalRestored();
        EXPECT_EQ(Printable(run.terminal.LeftOverInput()), "");
    }
}

TEST(TerminalKeys, CtrlBreakOnTheTerminalEndsWith255AndRestoresTheTerminal) {
    TerminalRun run("ctrl-break");
    ASSERT_TRUE(run.ReachKeyWait()) << run.program->OutSoFar();
    run.program->Signal(SIGINT);
    const ProgramResult result = run.program->Finish();
    ASSERT_TRUE(result.exited) << testing::Describe(result);
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.out, NoticeLine + "^C\r\n");
    run.ExpectTerminalRestored();
}

// In a sanitizer build the sanitizer takes the faults: it reports and ends the
// run with exit code 1 instead of the signal.
#if defined(TALMIREX_WITH_SANITIZERS)
constexpr bool SanitizerTakesFaults = true;
#else
constexpr bool SanitizerTakesFaults = false;
#endif

TEST(TerminalKeys, AFatalSignalDuringTheWaitStillRestoresTheTerminal) {
    for (const int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE}) {
        SCOPED_TRACE(strsignal(signal));
        TerminalRun run("fatal-signal");
        ASSERT_TRUE(run.ReachKeyWait()) << run.program->OutSoFar();
        run.program->Signal(signal);
        const ProgramResult result = run.program->Finish();
        const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE;
        if (fault && SanitizerTakesFaults) {
            ASSERT_TRUE(result.exited) << testing::Describe(result);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.err.find("Sanitizer"), std::string::npos) << result.err;
        } else {
            // The signal's own ending, as if no handler had been there.
            ASSERT_FALSE(result.exited) << testing::Describe(result);
            EXPECT_EQ(result.signal, signal);
        }
        run.ExpectTerminalRestored();
    }
}

// The key source on its own, on a terminal in the program's key settings.
struct KeyTerminal {
    PseudoTerminal terminal;
    TerminalKeySource keys{terminal.Slave()};

    KeyTerminal() {
        struct termios settings = terminal.Settings();
        settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
        settings.c_cc[VMIN] = 1;
        settings.c_cc[VTIME] = 0;
        tcsetattr(terminal.Slave(), TCSANOW, &settings);
    }
    int NextKey() {
        const auto result = keys.WaitForKey(-1);
        EXPECT_EQ(result.outcome, KeyWaitOutcome::Key);
        return result.character;
    }
};

TEST(TerminalKeySource, OneKeyPressIsOneKeyAndTheNextKeyIsNotSwallowed) {
    struct Case {
        const char* name;
        std::string typed;
        int character;
    };
    const std::vector<Case> cases = {
        {"a letter", "a", 'a'},
        {"Ctrl-C", "\x03", 0x03},
        {"function key F5", "\x1b[15~", 0},
        {"cursor up", "\x1b[A", 0},
        {"Ctrl-cursor-right", "\x1b[1;5C", 0},
        {"F1 as SS3", "\x1bOP", 0},
        {"F1 on the Linux console", "\x1b[[A", 0},
        {"Alt-x", "\x1bx", 0},
        {"Alt-cursor-up", "\x1b\x1b[A", 0},
        {"a UTF-8 letter", "\xc3\xa9", 0xC3},
        {"a four-byte UTF-8 character", "\xf0\x9f\x98\x80", 0xF0},
        {"a broken UTF-8 character", "\xc3", 0xC3},
        {"a sequence broken off by a control byte", "\x1b[1\x03", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTerminal terminal;
        // The key and then a plain key at once, as fast typing or a paste gives.
        terminal.terminal.Type(c.typed + "z");
        EXPECT_EQ(terminal.NextKey(), c.character);
        if (c.typed == "\x1b[1\x03") {
            EXPECT_EQ(terminal.NextKey(), 0x03);  // the control byte is the next key
        }
        EXPECT_EQ(terminal.NextKey(), 'z');
        EXPECT_EQ(Printable(terminal.terminal.LeftOverInput()), "");
    }
}

TEST(TerminalKeySource, EscapeWithNothingAfterItIsTheEscapeKey) {
    KeyTerminal terminal;
    terminal.terminal.Type("\x1b");
    EXPECT_EQ(terminal.NextKey(), 0x1B);
    terminal.terminal.Type("z");
    EXPECT_EQ(terminal.NextKey(), 'z');
}

TEST(TerminalKeySource, CtrlBreakEndsTheWaitWithoutAKey) {
    KeyTerminal terminal;
    int wake[2];
    ASSERT_EQ(pipe(wake), 0);
    ASSERT_EQ(write(wake[1], "!", 1), 1);
    EXPECT_EQ(terminal.keys.WaitForKey(wake[0]).outcome, KeyWaitOutcome::CtrlBreak);
    close(wake[0]);
    close(wake[1]);
}

TEST(TerminalKeySource, FromAPipeEveryByteIsAKeyAndTheEndIsAKeyPress) {
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(write(input[1], "\x1b[A", 3), 3);
    close(input[1]);
    TerminalKeySource keys(input[0]);
    for (const int expected : {0x1B, 0x5B, 0x41}) {  // ESC [ A
        const auto result = keys.WaitForKey(-1);
        EXPECT_EQ(result.outcome, KeyWaitOutcome::Key);
        EXPECT_EQ(result.character, expected);
    }
    // At the end of the input every wait ends at once, as after a key press.
    for (int i = 0; i < 2; ++i) {
        const auto result = keys.WaitForKey(-1);
        EXPECT_EQ(result.outcome, KeyWaitOutcome::Key);
        EXPECT_EQ(result.character, 0);
    }
    close(input[0]);
}

}  // namespace
}  // namespace talmirex
