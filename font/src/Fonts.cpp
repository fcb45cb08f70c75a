#include "talmirex/font/Fonts.h"

namespace talmirex {

const GlyphTable* FontOfRows(int rows) {
    switch (rows) {
        case 8: return &Font8;
        case 12: return &Font12;
        case 16: return &Font16;
        case 24: return &Font24;
        default: return nullptr;
    }
}

}  // namespace talmirex
