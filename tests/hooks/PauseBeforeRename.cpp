// Linked into the "-paused" copies of the programs that write output files
// (tests/CMakeLists.txt): each stops once its replacement file is written and
// closed, just before the rename, and waits there for a signal, so a test can
// send one at exactly that moment. The line on standard error says it is
// there and names the temporary; a signal whose handler returns lets it go
// on.

#include <signal.h>
#include <unistd.h>

#include <string>

#include "talmirex/common/OutputFileStages.h"

namespace {

void WaitForASignal(const std::string& temporary) {
    // Blocked until sigsuspend, so that a signal sent as soon as the line is
    // read is not spent before the wait begins.
    sigset_t sent;
    sigemptyset(&sent);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1}) sigaddset(&sent, signal);
    sigset_t earlier;
    ::pthread_sigmask(SIG_BLOCK, &sent, &earlier);
    const std::string line = "paused before rename: " + temporary + "\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
    ::sigsuspend(&earlier);
    ::pthread_sigmask(SIG_SETMASK, &earlier, nullptr);
}

const bool installed = [] {
    talmirex::common::detail::BeforeRename() = WaitForASignal;
    return true;
}();

}  // namespace
