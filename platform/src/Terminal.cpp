#include "talmirex/platform/Terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

#if defined(TALMIREX_WITH_SANITIZERS)
#include <sanitizer/common_interface_defs.h>
#endif

namespace talmirex::console {

namespace {

struct termios savedSettings {};
struct termios keySettings {};
// 1 while the key settings are applied; read by the signal handlers.
volatile std::sig_atomic_t settingsChanged = 0;
// 1 from the set-up until the final restore: whenever the program is in the
// foreground, the key settings belong on the terminal.
volatile std::sig_atomic_t keysWanted = 0;
bool setUp = false;

// Signals whose default action ends the process. Each restores the terminal
// before the process goes; SIGINT is not here, it is Ctrl-Break.
constexpr int FatalSignals[] = {SIGHUP,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
                                SIGSEGV, SIGPIPE, SIGALRM, SIGTERM,   SIGUSR1, SIGUSR2, SIGXCPU,
                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};

// tcsetattr is async-signal-safe, so these serve the signal handlers too.
// TCSANOW, not TCSAFLUSH: nothing typed is discarded.
int Apply(const struct termios& settings) {
    int result;
    while ((result = ::tcsetattr(STDIN_FILENO, TCSANOW, &settings)) != 0 && errno == EINTR) {
    }
    return result;
}

void ApplySaved() { Apply(savedSettings); }

// Only the foreground may change the terminal: a background process that
// tries is stopped (SIGTTOU).
bool InForeground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

void ApplyKeysInForeground() {
    if (keysWanted && InForeground() && Apply(keySettings) == 0) settingsChanged = 1;
}

// Continued after any stop (SIGTSTP, SIGSTOP, or a read in the background):
// the key settings again, once the program has the terminal.
extern "C" void ApplyKeysAgain(int /*signal*/) {
    const int savedErrno = errno;
    ApplyKeysInForeground();
    errno = savedErrno;
}

// Job control. A stop asked for (SIGTSTP: Ctrl-Z where a shell has it, or
// kill -TSTP) first hands the terminal back as it was found, so the shell and
// whatever runs while the program is stopped see their own settings; then the
// program stops as the signal's default action would have it.
extern "C" void RestoreAndStop(int /*signal*/) {
    const int savedErrno = errno;
    if (settingsChanged && InForeground()) {
        ApplySaved();
        settingsChanged = 0;
    }
    struct sigaction standard {};
    struct sigaction ours {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGTSTP, &standard, &ours);
    // Blocked while this handler runs: raised, it waits for the unblock, and
    // the process stops there until a SIGCONT.
    ::raise(SIGTSTP);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
    // Continued; the SIGCONT handler has set the keys up again. Not so where
    // the stop never happened (the kernel does not stop an orphaned process
    // group): then here.
    ApplyKeysInForeground();
    errno = savedErrno;
}

// Installs the handler unless the signal is ignored or someone else handles
// it already.
void CatchIfDefault(int signal, void (*handler)(int)) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) return;
    // An ignored signal stays ignored, and a handler someone installed
    // before us (a sanitizer's, say) stays in charge.
    if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

extern "C" void RestoreAndDie(int signal) {
    if (settingsChanged) {
        settingsChanged = 0;
        ApplySaved();
    }
    // Then the signal's own action: default again, and raised anew. It is
    // blocked while this handler runs and strikes as soon as it returns.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
}

void CatchSignals() {
    for (const int signal : FatalSignals) CatchIfDefault(signal, RestoreAndDie);
    CatchIfDefault(SIGTSTP, RestoreAndStop);
    CatchIfDefault(SIGCONT, ApplyKeysAgain);
}

extern "C" void RestoreAtExit() { RestoreTerminal(); }

}  // namespace

void SetUpTerminal() {
    if (setUp) return;
    setUp = true;
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &savedSettings) != 0) return;

    keySettings = savedSettings;
    struct termios& keys = keySettings;
    // Input: no CR to LF translation (Enter is CR, as a keyboard gives it),
    // no XON/XOFF (Ctrl-S and Ctrl-Q are keys). BRKINT stays as it was: a
    // line's break condition still raises SIGINT, which is Ctrl-Break.
    keys.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
    // Local: no echo, no line editing, no signal keys, no literal-next.
    keys.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;

    // The restore must be in place before anything changes.
    std::atexit(RestoreAtExit);
#if defined(TALMIREX_WITH_SANITIZERS)
    // A sanitizer's handlers take SIGSEGV, SIGBUS and SIGFPE before ours can,
    // and its reports end the process with _exit, past atexit: its death
    // callback is the way back to the terminal as found.
    __sanitizer_set_death_callback(RestoreAtExit);
#endif
    keysWanted = 1;
    settingsChanged = 1;
    CatchSignals();
    // A key typed before now stays in the input and ends the key wait later.
    if (Apply(keys) != 0) settingsChanged = 0;
}

void RestoreTerminal() {
    keysWanted = 0;
    if (!settingsChanged) return;
    // Settings first, flag second: a fatal signal in between still finds the
    // flag set and restores (twice does no harm).
    ApplySaved();
    settingsChanged = 0;
}

}  // namespace talmirex::console
