#include "talmirex/font/DrawText.h"

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/GraphicsSurface.h"

namespace talmirex {

namespace {
void DrawOnScreen(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                  std::int16_t colourCode, std::int16_t spacing) {
    GraphicsScreenTarget screen;
    DrawTextWith(font, text, x, y, colourCode, spacing, screen);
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
