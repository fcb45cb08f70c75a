#pragma once
// Records every I/O port write in order, for tests of what the program sends
// to the DAC. Test-only: the installed library has no recorder.

#include <cstdint>
#include <vector>

namespace talmirex::platform {

struct PortWrite {
    std::uint16_t port;
    std::uint8_t value;
    friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

// While a log is set, every port write is appended to it as well.
void RecordPortWrites(std::vector<PortWrite>* log);

}  // namespace talmirex::platform
