#include "talmirex/font/DrawText.h"

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/GraphicsSurface.h"
#include "talmirex/font/IndexedSurface.h"

namespace talmirex {

namespace {
// Glyphs wholly on the open screen are written straight to its framebuffer;
// the others, and every glyph while no screen is open (whose first pixel
// ends the program with the graphics library's error line), go pixel by
// pixel through PutPixel and GetPixel.
void DrawOnScreen(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                  std::int16_t colourCode, std::int16_t spacing) {
    GraphicsScreenTarget screen;
    if (std::uint8_t* const pixels = graph::OpenScreenPixels()) {
        const IndexedSurface framebuffer(pixels, graph::ScreenWidth, graph::ScreenHeight, graph::ScreenWidth,
                                         graph::ScreenColourMask);
        DrawTextThrough(font, text, x, y, colourCode, spacing, screen, framebuffer);
    } else {
        DrawTextWith(font, text, x, y, colourCode, spacing, screen);
    }
}
}  // namespace

void DrawText8(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing) {
    DrawOnScreen(Font8, text, x, y, colourCode, spacing);
}
void DrawText12(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing) {
    DrawOnScreen(Font12, text, x, y, colourCode, spacing);
}
void DrawText16(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing) {
    DrawOnScreen(Font16, text, x, y, colourCode, spacing);
}
void DrawText24(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing) {
    DrawOnScreen(Font24, text, x, y, colourCode, spacing);
}

}  // namespace talmirex
