#pragma once
// Where key presses come from: the terminal (or plain standard input), or a
// window while one is open.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

namespace talmirex::console {

enum class KeyWaitOutcome { Key, CtrlBreak };

struct KeyWaitResult {
    KeyWaitOutcome outcome = KeyWaitOutcome::Key;
    std::uint8_t character = 0;  // 0 for keys without a character code
};

class KeySource {
public:
    virtual ~KeySource() = default;
    // Blocks until a key arrives, the input ends (which counts as a key), or
    // the Ctrl-Break descriptor becomes readable (a SIGINT arrived).
    virtual KeyWaitResult WaitForKey(int ctrlBreakFd) = 0;
};

}  // namespace talmirex::console
