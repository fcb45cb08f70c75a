#include "talmirex/font/Fonts.h"

#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/InkOffsets.h"
#include "talmirex/font/TextPrograms.h"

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
        default: return nullptr;
    }
}

const detail::InkOffsetsView* detail::InkOffsetsOf(const GlyphTable& font) {
    if (&font == &Font8) return &Font8InkOffsets;
    if (&font == &Font12) return &Font12InkOffsets;
    if (&font == &Font16) return &Font16InkOffsets;
    if (&font == &Font24) return &Font24InkOffsets;
    if (&font == &Font8Latin1) return &Font8Latin1InkOffsets;
    if (&font == &Font12Latin1) return &Font12Latin1InkOffsets;
    if (&font == &Font16Latin1) return &Font16Latin1InkOffsets;
    if (&font == &Font24Latin1) return &Font24Latin1InkOffsets;
    return font.InkFormInStorage();
}

bool HasInkForm(const GlyphTable& table) { return detail::InkOffsetsOf(table) != nullptr; }

const detail::TextPrograms* detail::TextProgramsOf(const GlyphTable& font) {
    if (&font == &Font8) return &Font8Programs;
    if (&font == &Font12) return &Font12Programs;
    if (&font == &Font16) return &Font16Programs;
    if (&font == &Font24) return &Font24Programs;
    return nullptr;
}

}  // namespace talmirex
