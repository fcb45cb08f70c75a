#pragma once
// The window display: the emulated screen in an SDL2 window, and the
// window's keyboard as the key source while it is open.
//
// The window shows the framebuffer through the palette registers and the DAC
// at every redraw, scaled by the largest whole factor that fits (a plain fit
// in a window smaller than the screen), centred on black. It opens in
// InitGraph and closes in CloseGraph. Any key press in it ends a key wait,
// and so does closing it; Ctrl+Pause and Ctrl+ScrollLock are Ctrl-Break.
//
// SDL's headers stay out of here: only the build with SDL2 has them.

#include <memory>
#include <string>

#include "talmirex/platform/Display.h"

namespace talmirex::platform {

// True in a build with the window display.
bool WindowDisplayBuiltIn();

// Starts SDL's video for a window display whose window will start at
// 640 scale x 480 scale (0: the largest whole factor that fits the desktop).
// Returns nullptr, with `whyNot` set, when no window can be had: no graphical
// session (neither DISPLAY nor WAYLAND_DISPLAY set) or SDL's video fails to
// start. Only in a build with the window display.
std::unique_ptr<Display> StartSdlDisplay(int scale, std::string& whyNot);

}  // namespace talmirex::platform
