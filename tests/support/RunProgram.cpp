/*
 * Starts a program in a child process with chosen standard streams, gathers its output and reports
 * how it ended. The RunningProgram constructor prepares the descriptors and forks; ExecChild puts
 * them in place and execs, while the parent keeps just its own pipe ends. No thread works in the
 * background: output is collected and the exit noticed only while WaitUntil loops over TryReap and
 * Pump, or in Finish. A descriptor of -1 means closed or absent, and once reaped_ is set, pid_
 * must not be signalled again. PseudoTerminal supplies a terminal pair for programs that need one.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace talmirex::testing {

namespace {

// Reads errno, so it has to be called straight after the call that failed.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Setting -1 makes a second call harmless, which lets Pump, CloseInput and the destructor all
// close the same member.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct Pipe {
    int read = -1;
    int write = -1;
};

Pipe MakePipe() {
    int fds[2];
    // Close-on-exec drops the child's spare copies; dup2 in ExecChild makes copies without the
    // flag. Otherwise the child would hold the writing end of its own input pipe and never see
    // that input end.
    if (::pipe2(fds, O_CLOEXEC) != 0) Fail("pipe2");
    return {fds[0], fds[1]};
}

// Reads what is there without blocking; false at the end of the stream.
bool ReadAvailable(int fd, std::string& into) {
    // The descriptor must be non-blocking, or the loop would wait for the end of the stream
    // instead of stopping at what is there.
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) return false;
        if (errno == EINTR) continue;
        // Nothing to read for now means the stream is still open; any other error counts as its
        // end.
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// In the child, between fork and exec: async-signal-safe calls only.
[[noreturn]] void ExecChild(const char* path, char* const argv[], int inputFd, int outFd, int errFd,
                            bool terminal) {
    // A clean start: default signal actions, nothing blocked, no core files.
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const struct rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    if (terminal) {
        // Its own session with the pty as controlling terminal, in the
        // foreground: so a signal key the program failed to switch off would
        // really signal it.
        ::setsid();
        // Only a session leader without a controlling terminal can take one, so setsid has to come
        // first.
        if (::ioctl(inputFd, TIOCSCTTY, 0) != 0) _exit(126);
    }
    if (inputFd >= 0) {
        if (::dup2(inputFd, STDIN_FILENO) < 0) _exit(126);
    } else {
        ::close(STDIN_FILENO);
    }
    if (::dup2(errFd, STDERR_FILENO) < 0) _exit(126);
    if (outFd >= 0) {
        if (::dup2(outFd, STDOUT_FILENO) < 0) _exit(126);
    } else {
        ::close(STDOUT_FILENO);
    }
    ::execv(path, argv);
    // Reached only when execv fails. The test sees 127 here and 126 for a failed setup step as
    // ordinary exit codes. _exit skips the exit handlers and stdio buffers copied from the test
    // process.
    _exit(127);
}

}  // namespace

// A killed program gives, for example, "timed out and killed; ended by signal 9 (Killed); stdout
// [] stderr []".
std::string Describe(const ProgramResult& result) {
    std::string text;
    if (result.timedOut) text = "timed out and killed; ";
    if (result.exited) {
        text += "exited with " + std::to_string(result.exitCode);
    } else {
        text += "ended by signal " + std::to_string(result.signal) + " (" + strsignal(result.signal) + ")";
    }
    return text + "; stdout [" + result.out + "] stderr [" + result.err + "]";
}

RunningProgram::RunningProgram(const std::string& path, const StartOptions& options) {
    std::vector<std::string> args{path};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change from here until the exec.
    // Building the array before the fork spares the child any allocation.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int childInput = -1;
    Pipe input;
    switch (options.input) {
        case Input::AtEnd:
        case Input::OpenPipe:
            input = MakePipe();
            childInput = input.read;
            break;
        case Input::DevNull:
            childInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (childInput < 0) Fail("open /dev/null");
            break;
        case Input::NotOpen:
            break;
        case Input::Terminal:
            if (options.terminalFd < 0) throw std::invalid_argument("Input::Terminal needs terminalFd");
            // Borrowed from the caller: the parent leaves it open after the fork, unlike the
            // descriptors opened here.
            childInput = options.terminalFd;
            break;
    }

    Pipe out;
    int childOut = -1;
    switch (options.output) {
        case Output::Collected:
            out = MakePipe();
            childOut = out.write;
            break;
        case Output::ToFile:
        case Output::ReadOnlyFile:
            if (!options.stdoutPath) throw std::invalid_argument("an output file needs stdoutPath");
            childOut = options.output == Output::ToFile
                           ? ::open(options.stdoutPath->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                           : ::open(options.stdoutPath->c_str(), O_RDONLY | O_CLOEXEC);
            if (childOut < 0) Fail("open " + *options.stdoutPath);
            break;
        case Output::Closed:
            break;
        case Output::PipeWithoutReader: {
            const Pipe unread = MakePipe();
            ::close(unread.read);
            // ExecChild restores the default action of SIGPIPE, so a write to this pipe ends the
            // program unless it handles or ignores the signal.
            childOut = unread.write;
            break;
        }
    }
    const Pipe err = MakePipe();

    started_ = std::chrono::steady_clock::now();
    pid_ = ::fork();
    if (pid_ < 0) Fail("fork");
    if (pid_ == 0) {
        ExecChild(argv[0], argv.data(), childInput, childOut, err.write, options.input == Input::Terminal);
    }

    // The parent keeps only its own ends.
    if (options.input == Input::AtEnd || options.input == Input::OpenPipe) ::close(input.read);
    if (options.input == Input::DevNull) ::close(childInput);
    // For AtEnd the writing end is closed as well, which is what makes the child read end-of-file
    // at once.
    if (options.input == Input::OpenPipe) {
        inputFd_ = input.write;
    } else if (input.write >= 0) {
        ::close(input.write);
    }
    // While the parent held a writing end, reading would never report the end of the stream and
    // Finish would run into its timeout.
    if (childOut >= 0) ::close(childOut);
    ::close(err.write);
    outFd_ = out.read;
    errFd_ = err.read;
    if (outFd_ >= 0) SetNonBlocking(outFd_);
    SetNonBlocking(errFd_);
}

RunningProgram::~RunningProgram() {
    if (!reaped_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    CloseFd(inputFd_);
    CloseFd(outFd_);
    CloseFd(errFd_);
}

// Until it is reaped, an ended child still occupies its process number; afterwards the system may
// give that number to another process.
void RunningProgram::Signal(int signal) {
    if (!reaped_) ::kill(pid_, signal);
}

void RunningProgram::WriteInput(std::string_view bytes) {
    if (inputFd_ < 0) throw std::logic_error("no open input pipe");
    // A write may take only part of the bytes, so the rest is offered again. This end stays
    // blocking and waits while the pipe is full.
    while (!bytes.empty()) {
        const ssize_t written = ::write(inputFd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("write to the program's input");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void RunningProgram::CloseInput() { CloseFd(inputFd_); }

bool RunningProgram::TryReap() {
    if (reaped_) return true;
    pid_t done;
    while ((done = ::waitpid(pid_, &status_, WNOHANG)) < 0 && errno == EINTR) {
    }
    // With WNOHANG, 0 means the program is still running.
    if (done != pid_) return false;
    reaped_ = true;
    // The moment the end was noticed, which can be somewhat later than the end itself.
    ended_ = std::chrono::steady_clock::now();
    return true;
}

void RunningProgram::Pump(std::chrono::milliseconds slice) {
    // poll skips negative descriptors, so a closed stream can keep its place in the array.
    pollfd streams[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    const int ready = ::poll(streams, 2, static_cast<int>(slice.count()));
    if (ready <= 0) return;
    // Any event leads to a read, not just POLLIN: a hang-up without data must also reach the read
    // that returns 0 and closes the stream.
    if (outFd_ >= 0 && streams[0].revents != 0 && !ReadAvailable(outFd_, out_)) CloseFd(outFd_);
    if (errFd_ >= 0 && streams[1].revents != 0 && !ReadAvailable(errFd_, err_)) CloseFd(errFd_);
}

bool RunningProgram::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tested before the clock, so a condition that already holds succeeds even with a zero
        // timeout.
        if (condition()) return true;
        if (TryReap()) {
            // Whatever it wrote before ending still counts.
            while ((outFd_ >= 0 || errFd_ >= 0) && std::chrono::steady_clock::now() < deadline) Pump(10ms);
            return condition();
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // A program may close both outputs and run on; then only its end or the condition is left
        // to wait for.
        if (outFd_ < 0 && errFd_ < 0) {
            std::this_thread::sleep_for(5ms);
        } else {
            Pump(5ms);
        }
    }
}

// Searches everything collected since the start, so text that arrived earlier, or in pieces over
// several reads, is found; waiting twice for the same text returns at once the second time.
bool RunningProgram::WaitForOut(std::string_view text, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return out_.find(text) != std::string::npos; }, timeout);
}

ProgramResult RunningProgram::Finish(std::chrono::milliseconds timeout) {
    // An input pipe still open stays open during this wait, so a program that reads to the end of
    // its input needs CloseInput first.
    const bool ended = WaitUntil([&] { return reaped_ && outFd_ < 0 && errFd_ < 0; }, timeout);
    ProgramResult result;
    if (!ended) {
        result.timedOut = true;
        // The program may have ended while something else keeps its output open; then timedOut is
        // set but the real exit status is kept.
        if (!reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            reaped_ = true;
            ended_ = std::chrono::steady_clock::now();
        }
        // Output a grandchild might still hold open is not waited for.
        if (outFd_ >= 0) ReadAvailable(outFd_, out_);
        if (errFd_ >= 0) ReadAvailable(errFd_, err_);
    }
    CloseInput();
    result.out = out_;
    result.err = err_;
    // Exit code 3 gives exited, 3 and signal 0; death by SIGKILL gives not exited, -1 and signal
    // 9.
    result.exited = WIFEXITED(status_);
    result.exitCode = result.exited ? WEXITSTATUS(status_) : -1;
    result.signal = WIFSIGNALED(status_) ? WTERMSIG(status_) : 0;
    result.elapsed = ended_ - started_;
    return result;
}

ProgramResult RunProgram(const std::string& path, const StartOptions& options, std::chrono::milliseconds timeout) {
    RunningProgram program(path, options);
    return program.Finish(timeout);
}

PseudoTerminal::PseudoTerminal() {
    // openpty takes no close-on-exec flag, so it is set afterwards on both sides; the child gets
    // the slave through dup2 alone.
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) Fail("openpty");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
    CloseFd(slave_);
    CloseFd(master_);
}

// The bytes pass through the terminal's input processing: with its signal keys enabled, byte 3 is
// normally turned into SIGINT for the foreground process group instead of being delivered as
// input.
void PseudoTerminal::Type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(master_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("write to the pty");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Works after the program has ended too, since this object holds the slave side open.
struct termios PseudoTerminal::Settings() const {
    struct termios settings {};
    if (::tcgetattr(slave_, &settings) != 0) Fail("tcgetattr");
    return settings;
}

std::string PseudoTerminal::LeftOverInput() {
    struct termios raw = Settings();
    // In canonical mode a read gives only finished lines, so a lone "q" without Enter would stay
    // hidden.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    // With both at 0 a read returns 0 at once when nothing waits, which ends the loop below.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // TCSANOW leaves unread input in place, whereas TCSAFLUSH would discard what is being looked
    // for.
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0) Fail("tcsetattr");
    std::string input;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(slave_, buffer, sizeof buffer)) > 0) input.append(buffer, static_cast<std::size_t>(got));
    return input;
}

std::string PseudoTerminal::PendingOutput() {
    // Saved so that the master blocks again afterwards, as the writes in Type expect.
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    std::string output;
    ReadAvailable(master_, output);
    ::fcntl(master_, F_SETFL, flags);
    return output;
}

// Checks the four flag words first, then the control characters in index order; a changed one
// reads, for example, "c_cc[6] 1 became 0".
std::string TermiosDifference(const struct termios& expected, const struct termios& actual) {
    auto flags = [](const char* name, tcflag_t want, tcflag_t got) {
        return want == got ? std::string()
                           : std::string(name) + " " + std::to_string(want) + " became " + std::to_string(got);
    };
    for (const std::string& difference : {flags("c_iflag", expected.c_iflag, actual.c_iflag),
                                          flags("c_oflag", expected.c_oflag, actual.c_oflag),
                                          flags("c_cflag", expected.c_cflag, actual.c_cflag),
                                          flags("c_lflag", expected.c_lflag, actual.c_lflag)}) {
        if (!difference.empty()) return difference;
    }
    for (std::size_t i = 0; i < NCCS; ++i) {
        if (expected.c_cc[i] != actual.c_cc[i]) {
            return "c_cc[" + std::to_string(i) + "] " + std::to_string(expected.c_cc[i]) + " became " +
                   std::to_string(actual.c_cc[i]);
        }
    }
    return {};
}

}  // namespace talmirex::testing
