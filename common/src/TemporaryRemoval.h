#pragma once
// Temporary files removed when a signal ends the program while they are
// written.
//
// While at least one temporary is remembered, the signals that end a process
// by default and are sent to end one (SIGHUP, SIGINT, SIGQUIT, SIGTERM,
// SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF) have a
// handler of ours:
//   - a signal left at its default action: the remembered temporaries are
//     removed, then the signal's default action ends the process as before
//     (the exit status still names the signal);
//   - a signal the program handles itself: its handler runs; where it returns,
//     the writing goes on, unless the handler set the default action again
//     and raised the signal anew to end the process, and then the
//     temporaries are removed first;
//   - an ignored signal stays ignored.
// The program's own actions come back once the last temporary is forgotten.
// A call of exit() meanwhile removes them too.
//
// SIGXFSZ (a file-size limit reached) is ignored while any file is written,
// so the write fails with EFBIG and is reported as a write error instead of
// ending the process without a word.

#include <signal.h>

#include <string>

namespace talmirex::common {

// Blocks the ending signals in the calling thread while it lives, so that a
// temporary created under it is remembered before any handler can run.
class EndingSignalsBlocked {
public:
    EndingSignalsBlocked();
    ~EndingSignalsBlocked();
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

private:
    bool restore_ = false;
    sigset_t earlier_{};  // the thread's signal mask before
};

// Remembers a temporary file's path for removal: a number for
// ForgetTemporary, or -1 where it cannot be remembered (too many at once, a
// path longer than the system takes) and the file is written unguarded.
int RememberTemporary(const std::string& path);
// Lets go of it; the file itself is the caller's to rename or remove.
void ForgetTemporary(int remembered);

// SIGXFSZ ignored from the first Begin to the last End, in every thread
// (signal actions are the process's); the earlier action back after that.
void BeginFileSizeLimitAsError();
void EndFileSizeLimitAsError();

}  // namespace talmirex::common
