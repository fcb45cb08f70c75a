#pragma once
// The way in for glyph codes made while the program runs (read from a font
// file, drawn by the user, made up by a test): CheckGlyphTable gives either
// a GlyphTable the drawing core can draw, or the first problem, with the
// glyph, the byte and a reason. Nothing else makes a GlyphTable at run time,
// so a malformed code never reaches the core.
//
//   const std::array<talmirex::GlyphEntry, 2> entries{{{'A', "BBI1..."}, {'B', "..."}}};
//   const talmirex::GlyphTableCheck checked = talmirex::CheckGlyphTable(entries);
//   if (!checked.table) { std::cerr << talmirex::Describe(checked.problem) << '\n'; return 1; }
//   talmirex::DrawTextWith(*checked.table, "AB", 10, 20, 15, 1, surface);
//
// A code is refused when it has fewer than 5 or more than 255 bytes, when
// its width, top-row or bottom-row character is below 'A', when its bottom
// row is above its top row, or when its runs go past its cell; a character
// given a second code is refused too. Run characters of 60h or less are
// accepted (a run of no pixels). A baseline row (GlyphTableOptions) is
// refused outside rows 0 to 190, the rows a code can name. The baseline is
// checked first, then the entries in the order given, the default code
// first.
//
// The table keeps a view of the entries handed in, and of their codes and
// the default code: the caller owns the entries and the storage of the
// codes, and keeps both alive, in place and unchanged, for as long as the
// table, or a copy of it, is used (an array of entries made for the call
// and then dropped leaves the table pointing at nothing).
//
// The derived form. Handed InkFormWords(entries, options) words or more in
// options.inkFormStorage, CheckGlyphTable derives the form of the table's
// glyphs there once (the one the library's fonts carry, made when the
// program is built; font/fast/InkOffsets.h) and the table keeps a view of
// it: on memory of one byte per pixel and 640 bytes per row (the emulated
// screen, an IndexedSurface of that stride) a glyph wholly inside the clip
// is then stored from it without being decoded. The storage is the caller's
// as the entries are: it must stay alive and unchanged while the table, or
// a copy of it, is used. With no storage, or too little, or for a table
// the form cannot hold (a glyph of more than 64 rows or columns, glyphs
// whose rows together span more than 102 rows from the least top row to the
// lowest bottom, or about 65,000 ink pixels in all: InkFormWords gives 0),
// the table is made without a form and its glyphs are decoded as they are
// drawn: the pixels are the same either way. When CheckGlyphTable runs
// while the program is built it makes no form, nor in a library built
// without the fast tier (TALMIREX_FAST_PATH OFF), where InkFormWords gives
// 0.
//
//   std::vector<std::uint16_t> form(talmirex::InkFormWords(entries));
//   talmirex::GlyphTableOptions options;
//   options.inkFormStorage = form;
//   const talmirex::GlyphTableCheck checked = talmirex::CheckGlyphTable(entries, options);

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "talmirex/font/GlyphProblem.h"
#include "talmirex/font/GlyphTable.h"

namespace talmirex {

namespace detail {
// The fast tier's form of a table made at run time, derived into the first
// FormWordsOf(table) words of `storage`; none where the storage is missing
// or too small, the form cannot hold the table, or the library is built
// without the fast tier (font/fast/FastText.cpp, src/NoFastTier.cpp).
DerivedForm DeriveFormInStorage(const GlyphTable& table, std::span<std::uint16_t> storage);
std::size_t FormWordsOf(const GlyphTable& table);
}  // namespace detail

// Either a table (and no problem) or the first problem (and no table).
struct GlyphTableCheck {
    std::optional<GlyphTable> table;
    GlyphProblem problem;
};

constexpr GlyphTableCheck CheckGlyphTable(std::span<const GlyphEntry> entries, const GlyphTableOptions& options = {}) {
    GlyphTableCheck check;
    GlyphTable table = GlyphTable::Assemble(entries, options, check.problem);
    if (check.problem) return check;
    // While the program runs only: at compile time the caller's storage is not ours to write.
    if (!std::is_constant_evaluated()) table.form_ = detail::DeriveFormInStorage(table, options.inkFormStorage);
    check.table = table;
    return check;
}

// The words of storage the derived form of the table of `entries` and
// `options` takes; 0 where the entries are refused or the form cannot hold
// the table (the table is then made without one). The storage in `options`
// is not looked at.
inline std::size_t InkFormWords(std::span<const GlyphEntry> entries, const GlyphTableOptions& options = {}) {
    GlyphTableOptions withoutForm = options;
    withoutForm.inkFormStorage = {};
    const GlyphTableCheck check = CheckGlyphTable(entries, withoutForm);
    return check.table ? detail::FormWordsOf(*check.table) : 0;
}

// Whether the table carries a derived form: the library's fonts and a table
// made at run time with storage enough for it, where the library is built
// with the fast tier; no table without it.
constexpr bool HasInkForm(const GlyphTable& table) { return table.Form().words != nullptr; }

}  // namespace talmirex
