#include "talmirex/platform/Vga.h"

#include "talmirex/platform/IoPorts.h"

namespace talmirex::platform {

namespace {
Vga theVga;
}

Vga& TheVga() { return theVga; }

namespace {
std::vector<PortWrite>* portLog = nullptr;
}

void RecordPortWrites(std::vector<PortWrite>* log) { portLog = log; }

void WritePort(std::uint16_t port, std::uint8_t value) {
    if (portLog != nullptr) portLog->push_back({port, value});
    if (port == Dac::WriteIndexPort) TheVga().dac.WriteIndex(value);
    if (port == Dac::DataPort) TheVga().dac.WriteData(value);
}

}  // namespace talmirex::platform
