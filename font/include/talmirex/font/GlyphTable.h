#pragma once
// A font's glyph table: one GlyphCode for each of the 256 byte values, the
// default glyph for every byte without an entry. Lookup compares the byte
// exactly: no case folding, no code page, no other font to fall back on.
//
// A GlyphTable is always a checked table: every code it holds passes
// FindGlyphCodeProblem (GlyphProblem.h), so the drawing core can walk any of
// them and no ink falls outside a glyph's cell. There are two ways to make
// one, and both apply the same rule:
//   - GlyphTable::FromEntries, for constant tables: it runs when the program
//     is built, and a malformed code or a character given twice stops the
//     build;
//   - CheckGlyphTable (CheckGlyphTable.h), for codes made while the program
//     runs: it gives the table or the first problem.
//
// The table holds views of its codes, not copies: the storage of the codes
// handed in (string literals for the constant tables, the caller's own
// buffers for tables made at run time) must outlive the table. A table is a
// plain value of about 4 KiB; copying it copies the views.
//
// A table may also carry a derived form of its glyphs (DerivedForm below),
// which the fast tier (font/fast/, built with TALMIREX_FAST_PATH) stores on
// memory without decoding a glyph. The library's constant tables carry
// theirs, made when the program is built; a table made at run time gets one
// in words of storage the caller hands CheckGlyphTable
// (GlyphTableOptions::inkFormStorage) and keeps a view of it, as of the
// codes: the storage must outlive the table, and every copy of it,
// unchanged. A copy of a table carries the same form, so it draws as fast;
// the pixels are the same with a form or without.
//
// The baseline row, the row the font's letters stand on, is the one thing of
// a font that its codes do not say outright. A table made without it takes
// the bottom row that most of its entries end on (8, 12, 16 and 24 in the
// four fonts: descenders and marks below the baseline are few).

#include "talmirex/RequiresCxx20.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "talmirex/font/GlyphCode.h"
#include "talmirex/font/GlyphProblem.h"

namespace talmirex {

struct GlyphEntry {
    std::uint8_t character;
    std::string_view code;
};

// How CheckGlyphTable builds a table besides its entries.
struct GlyphTableOptions {
    std::string_view defaultCode = DefaultGlyph.Text();  // the glyph of every byte without an entry
    std::optional<int> baselineRow;                      // 0 to 190; none: the bottom row most entries share
    // Words for the table's derived form, at least InkFormWords(entries,
    // options) of them (CheckGlyphTable.h); none or too few: no form.
    std::span<std::uint16_t> inkFormStorage;
};

struct GlyphTableCheck;
class GlyphTable;

namespace fast {
struct TextPrograms;  // a constant table's text functions (font/fast/TextPrograms.h)
}

namespace detail {
// A table's derived form as the table carries it, for the fast tier alone:
// the words it lies in (font/fast/InkFormView.h) and, for a constant table,
// its text functions. Neither is set without the fast tier.
struct DerivedForm {
    const std::uint16_t* words = nullptr;
    const fast::TextPrograms* programs = nullptr;
};

// Hands a constant table its form, when the program is built
// (font/src/TableWithForm.h).
struct FormCarrier {
    static constexpr GlyphTable Carrying(GlyphTable table, DerivedForm form);
};
}  // namespace detail
constexpr GlyphTableCheck CheckGlyphTable(std::span<const GlyphEntry> entries, const GlyphTableOptions& options);

class GlyphTable {
public:
    constexpr GlyphCode Lookup(std::uint8_t character) const { return glyphs_[character]; }
    constexpr bool HasEntry(std::uint8_t character) const { return hasEntry_[character]; }
    constexpr int BaselineRow() const { return baselineRow_; }

    // The derived form the table carries, for the drawing core (empty where
    // it has none); HasInkForm (CheckGlyphTable.h) says whether it has one.
    constexpr const detail::DerivedForm& Form() const { return form_; }

    // A constant table, checked when the program is built: a code that the
    // core could not draw, or a character given twice, makes this call fail
    // to compile.
    template <std::size_t N>
    static consteval GlyphTable FromEntries(const std::array<GlyphEntry, N>& entries) {
        GlyphProblem problem;
        const GlyphTable table = Assemble(entries, {}, problem);
        // A malformed code or a second entry for a character: see FindGlyphCodeProblem.
        if (problem) throw "a glyph code of this table cannot be drawn, or a character has two entries";
        return table;
    }

    // Every code of the table can be walked. Always true for a GlyphTable;
    // kept beside each constant table as a static_assert that says so.
    constexpr bool AllWellFormed() const {
        for (const GlyphCode& glyph : glyphs_) {
            if (FindGlyphCodeProblem(glyph.Text())) return false;
        }
        return true;
    }

    // No character was given two entries.
    template <std::size_t N>
    static constexpr bool EntriesAreUnique(const std::array<GlyphEntry, N>& entries) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = i + 1; j < N; ++j) {
                if (entries[i].character == entries[j].character) return false;
            }
        }
        return true;
    }

private:
    constexpr GlyphTable() = default;

    // The table of `entries`, or the first problem in `problem` (the table
    // returned then is the all-default one and must not be handed out).
    static constexpr GlyphTable Assemble(std::span<const GlyphEntry> entries, const GlyphTableOptions& options,
                                         GlyphProblem& problem) {
        GlyphTable table;
        if (options.baselineRow && !BaselineInRange(*options.baselineRow)) {
            problem = {GlyphFault::BaselineOutOfRange, 0};
            return table;
        }
        problem = FindGlyphCodeProblem(options.defaultCode);
        if (problem) return table;
        for (GlyphCode& glyph : table.glyphs_) glyph = GlyphCode(options.defaultCode);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const GlyphEntry& entry = entries[i];
            problem = FindGlyphCodeProblem(entry.code);
            if (!problem && table.hasEntry_[entry.character]) problem = {GlyphFault::SecondEntry, 0};
            if (problem) {
                problem.character = entry.character;
                problem.entry = i;
                return GlyphTable{};
            }
            table.glyphs_[entry.character] = GlyphCode(entry.code);
            table.hasEntry_[entry.character] = true;
        }
        table.baselineRow_ = options.baselineRow ? *options.baselineRow : table.MostCommonBottomRow();
        return table;
    }

    // A baseline on a row a code can name, so that every row sum and
    // difference of the table stays within a few hundred.
    static constexpr bool BaselineInRange(int row) { return row >= GlyphCode::LowestRow && row <= GlyphCode::HighestRow; }

    // The bottom row most entries end on; of rows with as many, the lowest on
    // screen. A table without entries takes its default glyph's.
    constexpr int MostCommonBottomRow() const {
        std::array<int, 256> ending{};
        int best = glyphs_[0].BottomRow();
        int bestCount = 0;
        for (std::size_t byte = 0; byte < 256; ++byte) {
            if (!hasEntry_[byte]) continue;
            const int row = glyphs_[byte].BottomRow();
            const int count = ++ending[static_cast<std::size_t>(row)];
            if (count > bestCount || (count == bestCount && row > best)) {
                best = row;
                bestCount = count;
            }
        }
        return best;
    }

    friend constexpr GlyphTableCheck CheckGlyphTable(std::span<const GlyphEntry> entries,
                                                     const GlyphTableOptions& options);
    friend struct detail::FormCarrier;

    std::array<GlyphCode, 256> glyphs_{};
    std::array<bool, 256> hasEntry_{};
    int baselineRow_ = DefaultGlyph.BottomRow();
    detail::DerivedForm form_{};  // none until the library or CheckGlyphTable derives one
};

constexpr GlyphTable detail::FormCarrier::Carrying(GlyphTable table, DerivedForm form) {
    table.form_ = form;
    return table;
}

}  // namespace talmirex
