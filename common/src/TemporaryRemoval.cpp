#include "TemporaryRemoval.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>

namespace talmirex::common {

namespace {

// Signals sent to end a process whose default action does so. Not the ones
// a fault raises (SIGSEGV and its kind), which sanitizers and debuggers own.
constexpr int EndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE,
                                 SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};
constexpr std::size_t SignalCount = std::size(EndingSignals);

// Read by the signal handler: a path is written before its slot is marked in
// use, and the mark cleared before the slot is reused.
constexpr std::size_t SlotCount = 16;
struct Slot {
    std::atomic<bool> inUse{false};
    char path[PATH_MAX] = {};
};
Slot slots[SlotCount];

// The program's own actions, from before ours went in; read by the handler.
struct sigaction earlierActions[SignalCount];

std::mutex registry;     // guards the counts and the installing below
std::size_t remembered = 0;
bool exitHookRegistered = false;

void RemoveRememberedTemporaries() {
    for (Slot& slot : slots) {
        if (slot.inUse.load(std::memory_order_acquire)) ::unlink(slot.path);
    }
}

extern "C" void RemoveAtExit() { RemoveRememberedTemporaries(); }

int IndexOf(int signal) {
    for (std::size_t i = 0; i < SignalCount; ++i) {
        if (EndingSignals[i] == signal) return static_cast<int>(i);
    }
    return -1;
}

bool IsDefault(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

bool IsIgnored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// Whether the signal is about to end the process: back at its default
// action and waiting (blocked while a handler runs) to strike.
bool AboutToEnd(int signal) {
    struct sigaction now {};
    sigset_t pending;
    if (::sigaction(signal, nullptr, &now) != 0 || ::sigpending(&pending) != 0) return false;
    return IsDefault(now) && sigismember(&pending, signal) == 1;
}

extern "C" void OnEndingSignal(int signal, siginfo_t* info, void* context) {
    // Async-signal-safe calls only; errno is the interrupted code's.
    const int savedErrno = errno;
    const int index = IndexOf(signal);
    struct sigaction earlier {};
    if (index >= 0) earlier = earlierActions[index];
    if (index < 0 || IsDefault(earlier)) {
        RemoveRememberedTemporaries();
        // Default again and raised anew: blocked while this handler runs, it
        // strikes as soon as the handler returns.
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(signal, &standard, nullptr);
        ::raise(signal);
    } else {
        if ((earlier.sa_flags & SA_SIGINFO) != 0) {
            earlier.sa_sigaction(signal, info, context);
        } else if (earlier.sa_handler != SIG_IGN) {
            earlier.sa_handler(signal);
        }
        if (AboutToEnd(signal)) RemoveRememberedTemporaries();
    }
    errno = savedErrno;
}

bool IsOurs(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == OnEndingSignal;
}

// Called with the registry held, when the first temporary is remembered.
void InstallHandlers() {
    if (!exitHookRegistered) exitHookRegistered = std::atexit(RemoveAtExit) == 0;
    for (std::size_t i = 0; i < SignalCount; ++i) {
        struct sigaction current {};
        if (::sigaction(EndingSignals[i], nullptr, &current) != 0) continue;
        earlierActions[i] = current;
        // An ignored signal ends nothing.
        if (IsIgnored(current)) continue;
        struct sigaction ours {};
        ours.sa_sigaction = OnEndingSignal;
        ours.sa_mask = current.sa_mask;
        ours.sa_flags = SA_SIGINFO | (current.sa_flags & SA_RESTART);
        ::sigaction(EndingSignals[i], &ours, nullptr);
    }
}

// Called with the registry held, when the last temporary is forgotten. A
// signal whose action someone changed meanwhile keeps the new one.
void RestoreHandlers() {
    for (std::size_t i = 0; i < SignalCount; ++i) {
        struct sigaction current {};
        if (::sigaction(EndingSignals[i], nullptr, &current) == 0 && IsOurs(current)) {
            ::sigaction(EndingSignals[i], &earlierActions[i], nullptr);
        }
    }
}

std::size_t fileSizeGuards = 0;
struct sigaction earlierFileSizeAction {};

}  // namespace

EndingSignalsBlocked::EndingSignalsBlocked() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : EndingSignals) sigaddset(&ending, signal);
    restore_ = ::pthread_sigmask(SIG_BLOCK, &ending, &earlier_) == 0;
}

EndingSignalsBlocked::~EndingSignalsBlocked() {
    if (restore_) ::pthread_sigmask(SIG_SETMASK, &earlier_, nullptr);
}

int RememberTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    const std::lock_guard<std::mutex> lock(registry);
    for (std::size_t i = 0; i < SlotCount; ++i) {
        Slot& slot = slots[i];
        if (slot.inUse.load(std::memory_order_relaxed)) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.inUse.store(true, std::memory_order_release);
        if (remembered++ == 0) InstallHandlers();
        return static_cast<int>(i);
    }
    return -1;
}

void ForgetTemporary(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= SlotCount) return;
    const std::lock_guard<std::mutex> lock(registry);
    slots[static_cast<std::size_t>(slot)].inUse.store(false, std::memory_order_release);
    if (--remembered == 0) RestoreHandlers();
}

void BeginFileSizeLimitAsError() {
    const std::lock_guard<std::mutex> lock(registry);
    if (fileSizeGuards++ > 0) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &earlierFileSizeAction);
}

void EndFileSizeLimitAsError() {
    const std::lock_guard<std::mutex> lock(registry);
    if (--fileSizeGuards > 0) return;
    ::sigaction(SIGXFSZ, &earlierFileSizeAction, nullptr);
}

}  // namespace talmirex::common
