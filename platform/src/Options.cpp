/*
 * Keeps one process-wide copy of the options, replaced whole by each set call.
 */
#include "talmirex/platform/Options.h"

namespace talmirex::platform {

namespace {
Options currentOptions;
}  // namespace

const Options& CurrentOptions() { return currentOptions; }

void SetCurrentOptions(const Options& options) { currentOptions = options; }

}  // namespace talmirex::platform
