#pragma once
// Screenshots of the emulated screen: colour numbers as pixel values, the 16
// colours they show right now (palette registers, then DAC) as the palette.

#include <string>

#include "talmirex/platform/PngFile.h"
#include "talmirex/platform/Vga.h"

namespace talmirex::platform {

IndexedImage CaptureScreen(const Vga& vga);

// Returns an empty string on success, else what went wrong.
std::string SaveScreenshot(const Vga& vga, const std::string& path);

// What happens when the program starts waiting for a key, the screen being
// complete: the display shows it, and it is saved if --screenshot asked.
void ScreenAtKeyWait();

}  // namespace talmirex::platform
