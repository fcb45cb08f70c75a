#include "SampleScreen.h"

#include "SampleLines.h"
#include "talmirex/font/DrawText.h"
#include "talmirex/font/GraphicsSurface.h"

namespace talmirex::playground {
namespace {
// The screen the text procedures draw on while the sample screen is drawn.
ScreenMemory* activeScreen = nullptr;
}  // namespace

void DrawSampleScreen(ScreenMemory& screen) {
    screen.pixels.fill(0);
    activeScreen = &screen;
    sample::DrawSampleLines();
    const sample::SampleLine& prompt = sample::PromptLine;
    DrawText8(prompt.text, prompt.x, prompt.y, prompt.colourCode, prompt.spacing);
    activeScreen = nullptr;
}

}  // namespace talmirex::playground

// The text procedures reach the screen through the graphics library's
// PutPixel and GetPixel, and write the glyphs wholly on it straight into its
// framebuffer; in the module that library is the screen above, a 640 x 480
// array of colour numbers like the emulated screen's.
namespace talmirex::graph {

static_assert(ScreenWidth == playground::ScreenWidth && ScreenHeight == playground::ScreenHeight,
              "the module's screen is laid out as the emulated screen's framebuffer");

void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
    if (playground::activeScreen != nullptr) playground::activeScreen->Surface().PutPixel(x, y, colour);
}

std::uint16_t GetPixel(std::int16_t x, std::int16_t y) {
    return playground::activeScreen != nullptr ? playground::activeScreen->Surface().GetPixel(x, y) : 0;
}

std::uint8_t* OpenScreenPixels() {
    return playground::activeScreen != nullptr ? playground::activeScreen->pixels.data() : nullptr;
}

}  // namespace talmirex::graph
