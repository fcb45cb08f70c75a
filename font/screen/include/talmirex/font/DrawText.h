#pragma once
// The four text procedures. Each draws `text` with its column 0 at x and the
// glyphs' cell row 1 on row y, colours every ink pixel by `colourCode` and
// moves the pen W + 1 + `spacing` after every glyph. They return nothing,
// report nothing and keep nothing between calls; the screen must be open.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>

#include "talmirex/font/TextString.h"

namespace talmirex {

void DrawText8(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing);
void DrawText12(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing);
void DrawText16(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing);
void DrawText24(TextString text, std::int16_t x, std::int16_t y, std::int16_t colourCode, std::int16_t spacing);

}  // namespace talmirex
