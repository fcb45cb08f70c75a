#pragma once
// What the graphics library has to work with: whether the display driver's
// registration goes through, and how much working memory InitGraph can have
// (it needs 4096 bytes). The library keeps them with its state; only the
// tests of the failure paths change them (tests/hooks/), so they are not part
// of the installed headers.

#include <cstddef>

namespace talmirex::graph::detail {

struct Limits {
    bool refuseRegistration = false;
    std::size_t workingMemory = 64 * 1024;
};

Limits& LibraryLimits();

}  // namespace talmirex::graph::detail
