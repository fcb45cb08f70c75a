#include "talmirex/platform/Terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace talmirex::console {

namespace {

struct termios savedSettings {};
// 1 while the key settings are applied; read by the signal handler.
volatile std::sig_atomic_t settingsChanged = 0;
bool setUp = false;

// Signals whose default action ends the process. Each restores the terminal
// before the process goes; SIGINT is not here, it is Ctrl-Break.
constexpr int FatalSignals[] = {SIGHUP,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
                                SIGSEGV, SIGPIPE, SIGALRM, SIGTERM,   SIGUSR1, SIGUSR2, SIGXCPU,
                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};

void ApplySaved() {
    // tcsetattr is async-signal-safe, so this serves the signal handler too.
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings) != 0 && errno == EINTR) {
    }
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

void CatchFatalSignals() {
    for (const int signal : FatalSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0) continue;
        // An ignored signal stays ignored, and a handler someone installed
        // before us (a sanitizer's, say) stays in charge.
        if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) continue;
        struct sigaction action {};
        action.sa_handler = RestoreAndDie;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

extern "C" void RestoreAtExit() { RestoreTerminal(); }

}  // namespace

void SetUpTerminal() {
    if (setUp) return;
    setUp = true;
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &savedSettings) != 0) return;

    struct termios keys = savedSettings;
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
    CatchFatalSignals();
    settingsChanged = 1;
    // TCSANOW, not TCSAFLUSH: a key typed before now stays in the input and
    // ends the key wait later.
    int result;
    while ((result = ::tcsetattr(STDIN_FILENO, TCSANOW, &keys)) != 0 && errno == EINTR) {
    }
    if (result != 0) settingsChanged = 0;
}

void RestoreTerminal() {
    if (!settingsChanged) return;
    // Settings first, flag second: a fatal signal in between still finds the
    // flag set and restores (twice does no harm).
    ApplySaved();
    settingsChanged = 0;
}

}  // namespace talmirex::console
