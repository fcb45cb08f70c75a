#pragma once
// A display shows the emulated screen: headless (nothing shown, screenshots
// only) or a window. The graphics library opens it in InitGraph and closes it
// in CloseGraph; the console asks it for keys while it is open.

#include "talmirex/RequiresCxx20.h"

#include <memory>

#include "talmirex/platform/KeySource.h"

namespace talmirex::platform {

class Vga;

class Display {
public:
    virtual ~Display() = default;
    virtual void Open(const Vga& vga) = 0;
    virtual void Close() = 0;
    // Called when the program starts waiting for a key: the screen is
    // complete and should be shown as it is.
    virtual void Present() {}
    // The key source while the display is open, or nullptr to use the
    // terminal's.
    virtual console::KeySource* Keys() { return nullptr; }
};

}  // namespace talmirex::platform
