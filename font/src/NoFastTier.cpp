// The fast tier's way in, for a library built without it
// (TALMIREX_FAST_PATH OFF): no table carries a derived form, and every
// glyph is drawn by the core's walk (DrawCore.h).

#include <cstddef>
#include <cstdint>
#include <span>

#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"

namespace talmirex::detail {

bool DrawTextFromForm(const GlyphTable&, const TextString&, std::int16_t, std::int16_t, ColourCode, std::int16_t,
                      const TextMemory&) {
    return false;
}

DerivedForm DeriveFormInStorage(const GlyphTable&, std::span<std::uint16_t>) { return {}; }

std::size_t FormWordsOf(const GlyphTable&) { return 0; }

}  // namespace talmirex::detail
