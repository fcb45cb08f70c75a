/*
 * Forwards watched port writes to the caller's vector through one file-wide pointer.
 */
#include "hooks/PortRecorder.h"

#include "talmirex/platform/PortWatch.h"

namespace talmirex::platform {

namespace {
std::vector<PortWrite>* portLog = nullptr;

void AppendToLog(std::uint16_t port, std::uint8_t value) { portLog->push_back({port, value}); }
}  // namespace

void RecordPortWrites(std::vector<PortWrite>* log) {
    // Set before the watch begins: AppendToLog dereferences it.
    portLog = log;
    detail::WatchPortWrites(log != nullptr ? AppendToLog : nullptr);
}

}  // namespace talmirex::platform
