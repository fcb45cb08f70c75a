// The library's fonts by rows, each behind a talmirex_font of its own.

#include <array>
#include <cstddef>

#include "CFont.h"
#include "talmirex/font/Fonts.h"

namespace {

using talmirex::c::MarkedFont;

// Slots must keep the order IndexOfRows counts in: 8, 12, 16, then 24 rows. The array lives as
// long as the program, so pointers into it are never freed.
constexpr std::array<talmirex_font, 4> TheFonts{{MarkedFont(talmirex::Font8), MarkedFont(talmirex::Font12),
                                            MarkedFont(talmirex::Font16), MarkedFont(talmirex::Font24)}};
constexpr std::array<talmirex_font, 4> TheLatin1Fonts{{MarkedFont(talmirex::Font8Latin1),
                                                  MarkedFont(talmirex::Font12Latin1),
                                                  MarkedFont(talmirex::Font16Latin1),
                                                  MarkedFont(talmirex::Font24Latin1)}};

// 8, 12, 16 and 24 rows as 0 to 3, anything else as 4.
std::size_t IndexOfRows(int rows) {
    switch (rows) {
        case 8: return 0;
        case 12: return 1;
        case 16: return 2;
        case 24: return 3;
        // One past the last slot of either array; a fifth font would make this a valid index.
        default: return 4;
    }
}

// Taken by reference because the result points into the array itself; a copy would leave it
// dangling.
const talmirex_font* FontIn(const std::array<talmirex_font, 4>& fonts, int rows) {
    const std::size_t index = IndexOfRows(rows);
    // 16 rows give index 2, the third font; 10 rows give 4, so null, which TableOf answers with
    // TALMIREX_ERROR_NULL_POINTER.
    return index < fonts.size() ? &fonts[index] : nullptr;
}

}  // namespace

const talmirex_font* talmirex_font_of_rows(int rows) { return FontIn(TheFonts, rows); }

const talmirex_font* talmirex_latin1_font_of_rows(int rows) { return FontIn(TheLatin1Fonts, rows); }
