#pragma once
// 8-bit writes to I/O ports. Only the DAC's ports 3C8h (write index) and
// 3C9h (data) lead anywhere (their names: Dac::WriteIndexPort,
// Dac::DataPort); a write to any other port is ignored.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

namespace talmirex::platform {

void WritePort(std::uint16_t port, std::uint8_t value);

}  // namespace talmirex::platform
