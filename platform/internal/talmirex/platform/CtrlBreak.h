#pragma once
// Ctrl-Break: a SIGINT to the process. The signal handler only notes it and
// wakes whoever waits on the Ctrl-Break descriptor; the console acts on it at
// its next line or key read.

namespace talmirex::console {

// Installs the SIGINT handler and creates the wake-up pipe. Calling it again
// does nothing.
void InstallCtrlBreak();

// True once a SIGINT has arrived since InstallCtrlBreak.
bool CtrlBreakPending();

// A descriptor that becomes readable when a SIGINT arrives (the read end of
// the wake-up pipe), for poll() next to the key input; -1 before
// InstallCtrlBreak or when no pipe could be had.
int CtrlBreakFd();

}  // namespace talmirex::console
