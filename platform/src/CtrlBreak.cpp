#include "talmirex/platform/CtrlBreak.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace talmirex::console {

namespace {

volatile std::sig_atomic_t ctrlBreakPending = 0;

// The wake-up pipe ("self-pipe"): the handler writes one byte so that a poll()
// on the read end returns at once, whatever the waiting code is doing. Both
// ends are non-blocking (the handler must never block, a full pipe is awake
// already) and close on exec.
int wakeRead = -1;
volatile std::sig_atomic_t wakeWrite = -1;
bool installed = false;

extern "C" void OnCtrlBreak(int /*signal*/) {
    // Async-signal-safe only: a flag and write(2); errno is the interrupted
    // code's and must survive.
    const int savedErrno = errno;
    ctrlBreakPending = 1;
    if (const int fd = wakeWrite; fd >= 0) {
        const char byte = 1;
        if (::write(fd, &byte, 1) < 0) {
            // Full (EAGAIN): the reader is woken anyway.
        }
    }
    errno = savedErrno;
}

// With a standard stream closed, the pipe would take its number and pass for
// it: standard input that is the wake-up pipe never has a key. Moves the
// descriptor above them.
int AboveStandardStreams(int fd) {
    if (fd > STDERR_FILENO) return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) return fd;
    ::close(fd);
    return moved;
}

}  // namespace

void InstallCtrlBreak() {
    if (installed) return;
    installed = true;

    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
        wakeRead = AboveStandardStreams(fds[0]);
        wakeWrite = AboveStandardStreams(fds[1]);
    }
    // Without a pipe the flag still works: waits see EINTR and look at it.

    struct sigaction action {};
    action.sa_handler = OnCtrlBreak;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
}

bool CtrlBreakPending() { return ctrlBreakPending != 0; }

int CtrlBreakFd() { return wakeRead; }

}  // namespace talmirex::console
