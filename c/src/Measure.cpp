// Measuring a text before drawing it, by the drawing core's own rules
// (Measure.h).

#include "CArguments.h"
#include "CFont.h"
#include "CSurface.h"
#include "talmirex/font/Measure.h"

using namespace talmirex::c;

// Answers measuring questions about a font or a text by checking the C arguments and passing them
// to the drawing core. The calls share one order: the font's table first, then the result pointer,
// then the text where there is one, then the number ranges, so with several faults the earliest
// decides the status. The caller's result is written last, after the checks have passed, so a
// refused call leaves it as it was.
int talmirex_rows_of(const talmirex_font* font, talmirex_font_rows* rows) {
    const talmirex::GlyphTable* table = nullptr;
    if (const int status = TableOf(font, table)) return status;
    if (rows == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    const talmirex::FontRows found = talmirex::RowsOf(*table);
    *rows = {found.firstRow, found.lastRow, found.baselineRow};
    return TALMIREX_OK;
}

int talmirex_glyph_advance(const talmirex_font* font, unsigned char character, int spacing, int* advance) {
    const talmirex::GlyphTable* table = nullptr;
    if (const int status = TableOf(font, table)) return status;
    if (advance == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    // Tested on the full int, because As16 on the next line narrows it; the test has to stay ahead
    // of the conversion.
    if (!Fits16(spacing)) return TALMIREX_ERROR_OUT_OF_RANGE;
    *advance = talmirex::GlyphAdvance(*table, character, As16(spacing));
    return TALMIREX_OK;
}

int talmirex_pen_advance(const talmirex_font* font, const char* text, size_t length, int spacing, int* advance) {
    const talmirex::GlyphTable* table = nullptr;
    if (const int status = TableOf(font, table)) return status;
    if (advance == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    talmirex::TextString string;
    // The text is converted before the spacing is tested, so when both are wrong the caller gets
    // the text's status.
    if (const int status = TextOf(text, length, string)) return status;
    if (!Fits16(spacing)) return TALMIREX_ERROR_OUT_OF_RANGE;
    *advance = talmirex::PenAdvance(*table, string, As16(spacing));
    return TALMIREX_OK;
}

int talmirex_ink_box(const talmirex_font* font, const char* text, size_t length, int x, int y, int spacing,
                     talmirex_rect* box) {
    const talmirex::GlyphTable* table = nullptr;
    if (const int status = TableOf(font, table)) return status;
    if (box == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    talmirex::TextString string;
    if (const int status = TextOf(text, length, string)) return status;
    // One unfit number among the three refuses the whole call.
    if (!AllFit16({x, y, spacing})) return TALMIREX_ERROR_OUT_OF_RANGE;
    *box = CRectOf(talmirex::InkBox(*table, string, As16(x), As16(y), As16(spacing)));
    return TALMIREX_OK;
}
