#pragma once
// Running a built program the way a user does, for tests: given arguments,
// standard input from a pipe (kept open, or at its end), from nothing at all
// or from a pseudo-terminal; standard output and standard error collected as
// exact bytes; its exit code or the signal that ended it. While it runs a
// test can wait for a moment (a line on standard output, a file appearing)
// and then act: send a signal, type a key.
//
// The timeouts are safety nets that keep a broken build from hanging the
// suite, never measurements.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talmirex::testing {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds SafetyTimeout = 30s;

enum class Input {
    AtEnd,      // an empty pipe, closed at once: the input ends straight away
    OpenPipe,   // a pipe the test holds open (WriteInput, CloseInput)
    DevNull,    // /dev/null
    NotOpen,    // no standard input descriptor at all
    Terminal,   // the given terminal, which becomes the controlling terminal
};

// Where standard output goes; the test collects it only from the first.
enum class Output {
    Collected,          // a pipe the test reads
    ToFile,             // stdoutPath, opened for writing (e.g. /dev/full)
    ReadOnlyFile,       // stdoutPath, opened for reading only: every write fails
    Closed,             // no standard output descriptor at all
    PipeWithoutReader,  // a pipe whose reading end is closed before the start
};

// Built as Args({...}).From(Input::OpenPipe) and so on.
struct StartOptions {
    std::vector<std::string> args;
    Input input = Input::AtEnd;
    int terminalFd = -1;                     // with Input::Terminal: the pty's slave side
    Output output = Output::Collected;
    std::optional<std::string> stdoutPath;   // for Output::ToFile and Output::ReadOnlyFile

    StartOptions& From(Input kind) {
        input = kind;
        return *this;
    }
    StartOptions& FromTerminal(int slaveFd) {
        input = Input::Terminal;
        terminalFd = slaveFd;
        return *this;
    }
    StartOptions& StdoutTo(std::string path, Output kind = Output::ToFile) {
        output = kind;
        stdoutPath = std::move(path);
        return *this;
    }
    StartOptions& Stdout(Output kind) {
        output = kind;
        return *this;
    }
};

inline StartOptions Args(std::vector<std::string> args) {
    StartOptions options;
    options.args = std::move(args);
    return options;
}

struct ProgramResult {
    std::string out;
    std::string err;
    bool exited = false;    // ended by itself with exitCode
    int exitCode = -1;
    int signal = 0;         // else the signal that ended it
    bool timedOut = false;  // killed by the safety net
    std::chrono::steady_clock::duration elapsed{};
};

// Describes how a program ended, for assertion messages.
std::string Describe(const ProgramResult& result);

class RunningProgram {
public:
    RunningProgram(const std::string& path, const StartOptions& options);
    ~RunningProgram();  // kills and reaps a program still running
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running() const { return !reaped_; }
    const std::string& OutSoFar() const { return out_; }
    const std::string& ErrSoFar() const { return err_; }

    void Signal(int signal);
    void WriteInput(std::string_view bytes);
    void CloseInput();

    // Collects output until standard output holds `text`. False when the
    // program ended first or the timeout passed.
    bool WaitForOut(std::string_view text, std::chrono::milliseconds timeout = SafetyTimeout);
    // Collects output until the condition holds. False when the program ended
    // first (and the condition still does not hold) or the timeout passed.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = SafetyTimeout);

    // Waits for the end, collecting all output; kills the program when the
    // timeout passes.
    ProgramResult Finish(std::chrono::milliseconds timeout = SafetyTimeout);

private:
    void Pump(std::chrono::milliseconds slice);
    bool TryReap();

    pid_t pid_ = -1;
    int inputFd_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
    bool reaped_ = false;
    int status_ = 0;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point ended_;
};

ProgramResult RunProgram(const std::string& path, const StartOptions& options,
                         std::chrono::milliseconds timeout = SafetyTimeout);

// A pseudo-terminal pair, as a terminal emulator holds it: the test types on
// the master side and looks at the slave side's settings and input.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int Master() const { return master_; }
    int Slave() const { return slave_; }

    // Types the bytes, as a keyboard would.
    void Type(std::string_view bytes);
    struct termios Settings() const;
    // Whatever is waiting in the terminal's input, unread; leaves the slave
    // in non-canonical mode.
    std::string LeftOverInput();
    // What the terminal would show (echo, for one), without waiting.
    std::string PendingOutput();

private:
    int master_ = -1;
    int slave_ = -1;
};

// Compares the fields of two terminal settings; empty when equal, else the
// first difference.
std::string TermiosDifference(const struct termios& expected, const struct termios& actual);

}  // namespace talmirex::testing
