/*
 * Copies the emulated screen into an indexed image and saves it as a PNG. At a key wait the
 * current display is brought up to date first; then, if a screenshot path is set and the screen is
 * open, the file is written. A failed save ends the program.
 */
#include "talmirex/platform/Screenshot.h"

#include <unistd.h>

#include "talmirex/platform/Console.h"
#include "talmirex/platform/Options.h"
#include "talmirex/platform/Display.h"
#include "talmirex/platform/Graph.h"

namespace talmirex::platform {

IndexedImage CaptureScreen(const Vga& vga) {
    IndexedImage image;
    image.width = Framebuffer::Width;
    image.height = Framebuffer::Height;
    image.pixels.assign(vga.framebuffer.Data(), vga.framebuffer.Data() + Framebuffer::Width * Framebuffer::Height);
    // The pixels stay colour numbers, so the palette has to be the colours shown at this same
    // moment.
    const auto colours = vga.ShownColours();
    image.palette.assign(colours.begin(), colours.end());
    return image;
}

std::string SaveScreenshot(const Vga& vga, const std::string& path) { return WriteIndexedPng(path, CaptureScreen(vga)); }

void ScreenAtKeyWait() {
    if (Display* display = graph::CurrentDisplay()) display->Present();
    const Options& options = CurrentOptions();
    if (!options.screenshotPath || !graph::GraphicsOpen()) return;
    if (const std::string error = SaveScreenshot(TheVga(), *options.screenshotPath); !error.empty()) {
        // Whoever asked for the screenshot is waiting for the file: a run
        // without it ends here, with an exit code of its own.
        const std::string line = options.programName + ": screenshot not saved: " + error + "\n";
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
        // Closes the display while the program is still running normally.
        graph::CloseGraph();
        console::EndProgram(ScreenshotNotSavedExitCode);
    }
}

}  // namespace talmirex::platform
