#pragma once
// 8-bit writes to I/O ports. Only the DAC's ports 3C8h (write index) and
// 3C9h (data) lead anywhere; a write to any other port is ignored.
// Tests can record every write in order.

#include <cstdint>
#include <vector>

namespace talmirex::platform {

struct PortWrite {
    std::uint16_t port;
    std::uint8_t value;
    friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

void WritePort(std::uint16_t port, std::uint8_t value);

// While a log is set, every port write is appended to it as well.
void RecordPortWrites(std::vector<PortWrite>* log);

}  // namespace talmirex::platform
