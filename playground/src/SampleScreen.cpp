#include "SampleScreen.h"

#include <optional>

#include "SampleLines.h"
#include "talmirex/font/DrawText.h"
#include "talmirex/font/GraphicsSurface.h"

namespace talmirex::playground {
namespace {
// The screen the text procedures draw on while the sample screen is drawn.
std::optional<IndexedSurface> activeScreen;
}  // namespace

void DrawSampleScreen(ScreenMemory& screen) {
    screen.pixels.fill(0);
    activeScreen = screen.Surface();
    sample::DrawSampleLines();
    const sample::SampleLine& prompt = sample::PromptLine;
    DrawText8(prompt.text, prompt.x, prompt.y, prompt.colourCode, prompt.spacing);
    activeScreen.reset();
}

}  // namespace talmirex::playground

// The text procedures reach the screen through the graphics library's
// PutPixel and GetPixel; in the module that library is the screen above.
namespace talmirex::graph {

void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
    if (playground::activeScreen) playground::activeScreen->PutPixel(x, y, colour);
}

std::uint16_t GetPixel(std::int16_t x, std::int16_t y) {
    return playground::activeScreen ? playground::activeScreen->GetPixel(x, y) : 0;
}

}  // namespace talmirex::graph
