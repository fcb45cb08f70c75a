#pragma once
// Screenshots of the emulated screen: colour numbers as pixel values, the 16
// colours they show right now (palette registers, then DAC) as the palette.

#include <cstdint>
#include <string>

#include "talmirex/platform/PngFile.h"
#include "talmirex/platform/Vga.h"

namespace talmirex::platform {

// The exit code of a run whose --screenshot could not be saved; no errno and
// none of the program's other endings uses it.
inline constexpr std::uint8_t ScreenshotNotSavedExitCode = 3;

IndexedImage CaptureScreen(const Vga& vga);

// Returns an empty string on success, else what went wrong.
std::string SaveScreenshot(const Vga& vga, const std::string& path);

// What happens when the program starts waiting for a key, the screen being
// complete: the display shows it, and it is saved if --screenshot asked. A
// screenshot that cannot be saved ends the run at once: a message on standard
// error, the screen closed, exit code ScreenshotNotSavedExitCode.
void ScreenAtKeyWait();

}  // namespace talmirex::platform
