#include "talmirex/platform/DisplayChoice.h"

#include "talmirex/platform/HeadlessDisplay.h"

namespace talmirex::platform {

std::unique_ptr<Display> ChooseDisplay(const Options& /*options*/) { return std::make_unique<HeadlessDisplay>(); }

}  // namespace talmirex::platform
