/*
 * Passes port writes to the DAC of one shared Vga; a write to another port reaches only the
 * watcher.
 */
#include "talmirex/platform/Vga.h"

#include "talmirex/platform/IoPorts.h"
#include "talmirex/platform/PortWatch.h"

namespace talmirex::platform {

namespace {
Vga theVga;
detail::PortWriteWatcher portWatcher = nullptr;
}  // namespace

Vga& TheVga() { return theVga; }

void detail::WatchPortWrites(PortWriteWatcher watcher) { portWatcher = watcher; }

void WritePort(std::uint16_t port, std::uint8_t value) {
    // Called before the DAC takes the byte, so the watcher still finds the state before this
    // write.
    if (portWatcher != nullptr) portWatcher(port, value);
    if (port == Dac::WriteIndexPort) TheVga().dac.WriteIndex(value);
    if (port == Dac::DataPort) TheVga().dac.WriteData(value);
}

}  // namespace talmirex::platform
