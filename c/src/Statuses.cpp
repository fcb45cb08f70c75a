// The statuses in words, and the library's version.

#include "talmirex/talmirex.h"

// Turns a status number into an English sentence and reports the library's version string. Both
// calls return string literals, so the caller must not free or change them and may keep the
// pointers as long as the library is loaded.
const char* talmirex_status_text(int status) {
    switch (status) {
        case TALMIREX_OK: return "no error";
        case TALMIREX_ERROR_NULL_POINTER: return "a pointer that must not be null was null";
        case TALMIREX_ERROR_BAD_SIZE: return "a width or height is below 0";
        case TALMIREX_ERROR_STRIDE_TOO_SMALL: return "the stride is smaller than the bytes of one row";
        case TALMIREX_ERROR_BAD_SURFACE_KIND: return "the surface kind is none of TALMIREX_SURFACE_*";
        case TALMIREX_ERROR_BAD_FONT: return "not a font of this library";
        case TALMIREX_ERROR_OUT_OF_RANGE: return "a number is outside its range";
        case TALMIREX_ERROR_TEXT_TOO_LONG: return "the text has more than 255 bytes";
        case TALMIREX_ERROR_BUFFER_TOO_SMALL: return "the buffer is too small for the whole result";
        case TALMIREX_ERROR_BAD_GLYPH_CODE: return "a glyph code or the glyph table's options were refused";
        case TALMIREX_ERROR_FONT_FILE: return "the font file could not be read";
        case TALMIREX_ERROR_NO_MEMORY: return "out of memory";
        // Takes in numbers that are no status of the library, so the result is not null for any
        // int. A new status without a case of its own would end up here too.
        default: return "unknown status";
    }
}

const char* talmirex_version(void) { return TALMIREX_C_VERSION; }
