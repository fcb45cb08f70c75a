// Chooses the display at start-up: the window where this build has one, a
// graphical session is there and SDL's video starts, unless --headless
// refuses it; otherwise the headless display, which says why there is no
// window once the screen opens.

#include "talmirex/platform/DisplayChoice.h"

#include <string>

#include "talmirex/platform/HeadlessDisplay.h"
#include "talmirex/platform/SdlDisplay.h"

namespace talmirex::platform {

bool WindowDisplayBuiltIn() {
#if TALMIREX_HAVE_SDL2
    return true;
#else
    return false;
#endif
}

std::unique_ptr<Display> ChooseDisplay(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessDisplay>();
#if TALMIREX_HAVE_SDL2
    std::string whyNot;
    if (std::unique_ptr<Display> window = StartSdlDisplay(options.scale, whyNot)) return window;
#else
    const std::string whyNot = "built without SDL2";
#endif
    return std::make_unique<HeadlessDisplay>(whyNot);
}

}  // namespace talmirex::platform
