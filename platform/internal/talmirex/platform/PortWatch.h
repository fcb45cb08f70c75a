#pragma once
// A watcher that sees every I/O port write, in order, before the port acts on
// it. Only tests set one (tests/hooks/PortRecorder.h); it is not part of the
// installed headers.

#include <cstdint>

namespace talmirex::platform::detail {

using PortWriteWatcher = void (*)(std::uint16_t port, std::uint8_t value);

// nullptr: no watcher.
void WatchPortWrites(PortWriteWatcher watcher);

}  // namespace talmirex::platform::detail
