#pragma once
// Keys from standard input.
//
// From a terminal one key is one byte, except that what one key press sends
// as several bytes is read whole, so that none of it is left for whoever
// reads the terminal next: an escape sequence (a cursor or function key, or
// Alt with a key) gives character code 0; an Escape with nothing after it
// within a moment is the Escape key, 1Bh; a UTF-8 character gives its first
// byte. From anything else (a pipe, a file, /dev/null) one byte is one key,
// and the end of the input counts as a key press, so the wait always ends.

#include <cstdint>
#include <optional>

#include "talmirex/platform/KeySource.h"

namespace talmirex::console {

class TerminalKeySource final : public KeySource {
public:
    explicit TerminalKeySource(int fd);
    KeyWaitResult WaitForKey(int ctrlBreakFd) override;

private:
    std::uint8_t ReadRestOfKey(std::uint8_t first);
    std::uint8_t ReadRestOfEscape();
    void ReadControlSequence(std::uint8_t introducer);
    std::optional<std::uint8_t> ByteWithin(int milliseconds);

    int fd_;
    // A byte read while looking for the rest of a key that turned out to
    // start the next key.
    std::optional<std::uint8_t> pushedBack_;
};

// The key source on standard input.
KeySource& TerminalKeys();

}  // namespace talmirex::console
