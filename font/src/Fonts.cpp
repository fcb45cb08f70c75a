/*
 * Maps a row count to the address of a shared constant font table, which the caller must not free.
 */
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

const GlyphTable* Latin1FontOfRows(int rows) {
    switch (rows) {
        case 8: return &Font8Latin1;
        case 12: return &Font12Latin1;
        case 16: return &Font16Latin1;
        case 24: return &Font24Latin1;
        // Sizes are not rounded: 10 gives null, so test the result before use.
        default: return nullptr;
    }
}

}  // namespace talmirex
