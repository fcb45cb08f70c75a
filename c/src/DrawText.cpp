// Drawing a text: the arguments checked, then the drawing core's
// DrawTextWith on the library's surface of the description.

#include "CArguments.h"
#include "CFont.h"
#include "CSurface.h"
#include "talmirex/font/DrawCore.h"

using namespace talmirex::c;

int talmirex_draw_text(const talmirex_font* font, talmirex_surface* surface, const char* text, size_t length, int x,
                       int y, int colour_code, int spacing) {
    const talmirex::GlyphTable* table = nullptr;
    if (const int status = TableOf(font, table)) return status;
    if (surface == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    talmirex::TextString string;
    if (const int status = TextOf(text, length, string)) return status;
    if (!AllFit16({x, y, colour_code, spacing})) return TALMIREX_ERROR_OUT_OF_RANGE;
    return WithSurface(*surface, [&](auto& target) {
        talmirex::DrawTextWith(*table, string, As16(x), As16(y), As16(colour_code), As16(spacing), target);
    });
}
