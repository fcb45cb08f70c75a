#pragma once
// Which display shows the screen: a window where one can be had and was not
// refused with --headless, else the headless display.

#include "talmirex/RequiresCxx20.h"

#include <memory>

#include "talmirex/platform/Options.h"
#include "talmirex/platform/Display.h"

namespace talmirex::platform {

std::unique_ptr<Display> ChooseDisplay(const Options& options);

}  // namespace talmirex::platform
