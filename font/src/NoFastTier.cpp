// The fast tier's way in, for a library built without it
// (TALMIREX_FAST_PATH OFF): no table carries a derived form, and every
// glyph is drawn by the core's walk (DrawCore.h), whose door to the fast
// tier is then not compiled.

#include <cstddef>
#include <cstdint>
#include <span>

#include "talmirex/font/CheckGlyphTable.h"

namespace talmirex::detail {

DerivedForm DeriveFormInStorage(const GlyphTable&, std::span<std::uint16_t>) { return {}; }

std::size_t FormWordsOf(const GlyphTable&) { return 0; }

}  // namespace talmirex::detail
