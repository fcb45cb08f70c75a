#include "talmirex/platform/Console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include "talmirex/platform/CtrlBreak.h"
#include "talmirex/platform/Display.h"
#include "talmirex/platform/Graph.h"
#include "talmirex/platform/Screenshot.h"
#include "talmirex/platform/Terminal.h"
#include "talmirex/platform/TerminalKeys.h"

namespace talmirex::console {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view CtrlBreakLine = "^C\r\n";

int WriteEach(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;  // a device that takes nothing
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes all the bytes to standard output. Returns 0, or errno of the write
// that failed. A write to a pipe nobody reads is such a failure (EPIPE): the
// SIGPIPE it raises is held back while writing and taken away again, so it
// does not end the process; a SIGPIPE sent from outside keeps its action.
int WriteAll(std::string_view bytes) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t earlierMask;
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &earlierMask);
    sigset_t pending;
    const bool pendingBefore = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    const int error = WriteEach(bytes);
    if (error == EPIPE && !pendingBefore) {
        const timespec noWait{0, 0};
        ::sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    ::pthread_sigmask(SIG_SETMASK, &earlierMask, nullptr);
    return error;
}

[[noreturn]] void EndAfterCtrlBreak() {
    // The display stays as it is: no CloseGraph.
    WriteAll(CtrlBreakLine);
    EndProgram(255);
}

void ActOnCtrlBreak() {
    if (CtrlBreakPending()) EndAfterCtrlBreak();
}

}  // namespace

void StartConsole() {
    InstallCtrlBreak();
    SetUpTerminal();
}

int WriteLine(std::string_view text) {
    ActOnCtrlBreak();
    std::string line;
    line.reserve(text.size() + LineEnd.size());
    line.append(text);
    line.append(LineEnd);
    if (const int error = WriteAll(line); error != 0) return std::clamp(error, 1, 255);
    return 0;
}

void Wait(unsigned milliseconds) {
    // An absolute deadline: a signal that interrupts the sleep takes nothing
    // off the time waited.
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

std::uint8_t ReadKey() {
    // The screen is complete now: shown, and saved if asked, before anything
    // can end the program.
    platform::ScreenAtKeyWait();
    ActOnCtrlBreak();
    KeySource* keys = &TerminalKeys();
    if (platform::Display* display = graph::CurrentDisplay()) {
        if (KeySource* displayKeys = display->Keys()) keys = displayKeys;
    }
    const KeyWaitResult result = keys->WaitForKey(CtrlBreakFd());
    if (result.outcome == KeyWaitOutcome::CtrlBreak) EndAfterCtrlBreak();
    return result.character;
}

void EndProgram(std::uint8_t exitCode) {
    RestoreTerminal();
    std::exit(exitCode);
}

}  // namespace talmirex::console
