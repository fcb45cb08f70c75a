#include "talmirex/platform/TerminalKeys.h"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <unistd.h>

#include "talmirex/platform/CtrlBreak.h"

namespace talmirex::console {

namespace {

constexpr std::uint8_t Escape = 0x1B;

// How long the bytes of one key press may be apart. A terminal sends them in
// one write; a person cannot type two keys this quickly.
constexpr int KeyByteGapMs = 50;

// Longest control sequence read as one key; anything longer is not a key.
constexpr int MaxSequenceBytes = 32;

long long NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

TerminalKeySource::TerminalKeySource(int fd) : fd_(fd) {}

KeyWaitResult TerminalKeySource::WaitForKey(int ctrlBreakFd) {
    const bool terminal = ::isatty(fd_) != 0;
    for (;;) {
        if (CtrlBreakPending()) return {KeyWaitOutcome::CtrlBreak, 0};
        if (pushedBack_) {
            const std::uint8_t first = *pushedBack_;
            pushedBack_.reset();
            return {KeyWaitOutcome::Key, terminal ? ReadRestOfKey(first) : first};
        }
        pollfd waits[2] = {{fd_, POLLIN, 0}, {ctrlBreakFd, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;  // a signal: look at Ctrl-Break again
            return {KeyWaitOutcome::Key, 0};  // cannot wait at all: do not hang
        }
        if ((waits[1].revents & POLLIN) != 0) return {KeyWaitOutcome::CtrlBreak, 0};
        // No input at all (standard input closed) ends the wait like its end.
        if ((waits[0].revents & POLLNVAL) != 0) return {KeyWaitOutcome::Key, 0};
        if ((waits[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;

        std::uint8_t byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got == 1) return {KeyWaitOutcome::Key, terminal ? ReadRestOfKey(byte) : byte};
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        // End of input, or input that is gone (a hung-up terminal): counts
        // as a key press.
        return {KeyWaitOutcome::Key, 0};
    }
}

std::uint8_t TerminalKeySource::ReadRestOfKey(std::uint8_t first) {
    if (first == Escape) return ReadRestOfEscape();
    // A UTF-8 lead byte: its continuation bytes belong to the same key.
    int continuation = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        continuation = 1;
    } else if (first >= 0xE0 && first <= 0xEF) {
        continuation = 2;
    } else if (first >= 0xF0 && first <= 0xF4) {
        continuation = 3;
    }
    for (int i = 0; i < continuation; ++i) {
        const auto next = ByteWithin(KeyByteGapMs);
        if (!next) break;
        if (*next < 0x80 || *next > 0xBF) {
            pushedBack_ = next;
            break;
        }
    }
    return first;
}

std::uint8_t TerminalKeySource::ReadRestOfEscape() {
    const auto next = ByteWithin(KeyByteGapMs);
    if (!next) return Escape;  // nothing follows: the Escape key itself
    switch (*next) {
        case '[':  // CSI: ESC [ parameters intermediates final
        case 'O':  // SS3: ESC O final, some terminals with parameters
            ReadControlSequence(*next);
            break;
        case Escape:  // ESC ESC ...: Alt with a key that sends a sequence
            if (const auto after = ByteWithin(KeyByteGapMs); after && (*after == '[' || *after == 'O')) {
                ReadControlSequence(*after);
            } else if (after) {
                pushedBack_ = after;
            }
            break;
        default:  // ESC and one byte: Alt with a plain key
            break;
    }
    return 0;
}

void TerminalKeySource::ReadControlSequence(std::uint8_t introducer) {
    for (int count = 0; count < MaxSequenceBytes; ++count) {
        const auto byte = ByteWithin(KeyByteGapMs);
        if (!byte) return;
        // The Linux console's function keys: ESC [ [ A and so on.
        if (introducer == '[' && count == 0 && *byte == '[') {
            ByteWithin(KeyByteGapMs);
            return;
        }
        if (*byte >= 0x40 && *byte <= 0x7E) return;  // the final byte
        if (*byte < 0x20 || *byte > 0x3F) {
            // Neither a parameter nor an intermediate byte: not part of the
            // sequence, so it is the next key.
            pushedBack_ = byte;
            return;
        }
    }
}

std::optional<std::uint8_t> TerminalKeySource::ByteWithin(int milliseconds) {
    const long long deadline = NowMs() + milliseconds;
    for (;;) {
        const long long left = deadline - NowMs();
        if (left < 0) return std::nullopt;
        pollfd wait{fd_, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (wait.revents & POLLIN) == 0) return std::nullopt;
        std::uint8_t byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got == 1) return byte;
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        return std::nullopt;
    }
}

KeySource& TerminalKeys() {
    static TerminalKeySource source(STDIN_FILENO);
    return source;
}

}  // namespace talmirex::console
