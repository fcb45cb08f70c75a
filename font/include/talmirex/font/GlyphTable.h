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
// A table is small (about 350 bytes): for each byte an entry bit and the
// number of its entry, the default code, and where the entries' codes lie.
// It holds views of its codes, not copies. A table made at run time
// (CheckGlyphTable) keeps a view of the entries handed in: those entries and
// the storage of their codes (and of the default code) must outlive the
// table and every copy of it. A constant table made by FromEntries views its
// entries likewise, so they must be constant data of the program (at
// namespace scope, or static); PackedGlyphTable below gives such a table
// whose codes lie back to back in one constant array of its own, so that a
// program keeps that copy alone, not the entries and their string literals:
// the library's fonts are made so. Copying a table copies the views.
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

// Packs a constant table's codes back to back (PackedGlyphTable below).
struct CodePacking {
    static constexpr std::size_t EntryCount(const GlyphTable& table);
    static constexpr std::size_t CodeBytes(const GlyphTable& table);
    template <std::size_t Bytes>
    static constexpr std::array<char, Bytes> Codes(const GlyphTable& table);
    template <std::size_t Entries>
    static constexpr std::array<std::uint16_t, Entries + 1> Starts(const GlyphTable& table);
    static constexpr GlyphTable Packed(GlyphTable table, const char* codes, const std::uint16_t* starts);
};
}  // namespace detail
constexpr GlyphTableCheck CheckGlyphTable(std::span<const GlyphEntry> entries, const GlyphTableOptions& options);

class GlyphTable {
public:
    constexpr GlyphCode Lookup(std::uint8_t character) const {
        return HasEntry(character) ? EntryCode(entryOf_[character]) : defaultGlyph_;
    }
    constexpr bool HasEntry(std::uint8_t character) const {
        return ((unsigned{hasEntry_[character / 8u]} >> (character % 8u)) & 1u) != 0;
    }
    constexpr int BaselineRow() const { return baselineRow_; }

    // The derived form the table carries, for the drawing core (empty where
    // it has none); HasInkForm (CheckGlyphTable.h) says whether it has one.
    constexpr const detail::DerivedForm& Form() const { return form_; }

    // A constant table, checked when the program is built: a code that the
    // core could not draw, or a character given twice, makes this call fail
    // to compile. The table views `entries`, which must be constant data of
    // the program (PackedGlyphTable makes a table that does not).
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
        for (std::size_t byte = 0; byte < 256; ++byte) {
            if (FindGlyphCodeProblem(Lookup(static_cast<std::uint8_t>(byte)).Text())) return false;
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
        table.defaultGlyph_ = GlyphCode(options.defaultCode);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const GlyphEntry& entry = entries[i];
            problem = FindGlyphCodeProblem(entry.code);
            if (!problem && table.HasEntry(entry.character)) problem = {GlyphFault::SecondEntry, 0};
            if (problem) {
                problem.character = entry.character;
                problem.entry = i;
                return GlyphTable{};
            }
            // Below 256: each entry so far is of a byte of its own.
            table.entryOf_[entry.character] = static_cast<std::uint8_t>(i);
            table.hasEntry_[entry.character / 8u] |= static_cast<std::uint8_t>(1u << (entry.character % 8u));
        }
        table.entries_ = entries.data();
        table.entryCount_ = static_cast<std::uint16_t>(entries.size());
        table.baselineRow_ = options.baselineRow ? *options.baselineRow : table.MostCommonBottomRow();
        return table;
    }

    // The code of the entry numbered `entry`, in the order the entries were
    // given: from the entries themselves, or from the packed codes.
    constexpr GlyphCode EntryCode(std::size_t entry) const {
        if (!packed_) return GlyphCode(entries_[entry].code);
        const std::size_t begin = packedStarts_[entry];
        return GlyphCode(std::string_view(packedCodes_ + begin, packedStarts_[entry + 1] - begin));
    }

    // A baseline on a row a code can name, so that every row sum and
    // difference of the table stays within a few hundred.
    static constexpr bool BaselineInRange(int row) { return row >= GlyphCode::LowestRow && row <= GlyphCode::HighestRow; }

    // The bottom row most entries end on; of rows with as many, the lowest on
    // screen. A table without entries takes its default glyph's.
    constexpr int MostCommonBottomRow() const {
        std::array<int, 256> ending{};
        int best = defaultGlyph_.BottomRow();
        int bestCount = 0;
        for (std::size_t entry = 0; entry < entryCount_; ++entry) {
            const int row = EntryCode(entry).BottomRow();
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
    friend struct detail::CodePacking;

    std::array<std::uint8_t, 256> entryOf_{};   // each byte's entry, where its bit is set
    std::array<std::uint8_t, 32> hasEntry_{};   // one bit for each byte: bit b of byte b / 8
    GlyphCode defaultGlyph_ = DefaultGlyph;
    // The codes of the entries: the entries handed in, or, for a packed
    // table, entry i's code from packedCodes_[packedStarts_[i]] to
    // packedCodes_[packedStarts_[i + 1]]. (A flag says which, not a null
    // pointer: a constant's address is not compared with null where the
    // program is built with sanitizers.)
    const GlyphEntry* entries_ = nullptr;
    const char* packedCodes_ = nullptr;
    const std::uint16_t* packedStarts_ = nullptr;
    std::uint16_t entryCount_ = 0;
    bool packed_ = false;
    int baselineRow_ = DefaultGlyph.BottomRow();
    detail::DerivedForm form_{};  // none until the library or CheckGlyphTable derives one
};

constexpr GlyphTable detail::FormCarrier::Carrying(GlyphTable table, DerivedForm form) {
    table.form_ = form;
    return table;
}

constexpr std::size_t detail::CodePacking::EntryCount(const GlyphTable& table) { return table.entryCount_; }

constexpr std::size_t detail::CodePacking::CodeBytes(const GlyphTable& table) {
    std::size_t bytes = 0;
    for (std::size_t entry = 0; entry < table.entryCount_; ++entry) bytes += table.EntryCode(entry).Length();
    // Where each code starts is kept in 16 bits.
    if (bytes > 0xFFFF) throw "the codes of this table take more than 65,535 bytes: it cannot be packed";
    return bytes;
}

template <std::size_t Bytes>
constexpr std::array<char, Bytes> detail::CodePacking::Codes(const GlyphTable& table) {
    std::array<char, Bytes> codes{};
    std::size_t next = 0;
    for (std::size_t entry = 0; entry < table.entryCount_; ++entry) {
        for (const char byte : table.EntryCode(entry).Text()) codes[next++] = byte;
    }
    return codes;
}

template <std::size_t Entries>
constexpr std::array<std::uint16_t, Entries + 1> detail::CodePacking::Starts(const GlyphTable& table) {
    std::array<std::uint16_t, Entries + 1> starts{};
    for (std::size_t entry = 0; entry < Entries; ++entry) {
        starts[entry + 1] = static_cast<std::uint16_t>(starts[entry] + table.EntryCode(entry).Length());
    }
    return starts;
}

constexpr GlyphTable detail::CodePacking::Packed(GlyphTable table, const char* codes, const std::uint16_t* starts) {
    table.entries_ = nullptr;
    table.packedCodes_ = codes;
    table.packedStarts_ = starts;
    table.packed_ = true;
    return table;
}

namespace detail {
// A constant table's codes back to back, and where each starts.
template <const GlyphTable& Table>
struct PackedCodes {
    static constexpr std::size_t bytes = CodePacking::CodeBytes(Table);
    static constexpr std::array<char, bytes> codes = CodePacking::Codes<bytes>(Table);
    static constexpr std::array<std::uint16_t, CodePacking::EntryCount(Table) + 1> starts =
        CodePacking::Starts<CodePacking::EntryCount(Table)>(Table);
};
}  // namespace detail

// A constant table, the same as `Table` in every look-up, whose codes lie
// back to back in one constant array of its own (about two bytes for each
// entry besides its code): a program that draws with it keeps that array,
// not the entries `Table` was made from nor their string literals.
//
//   constexpr GlyphTable MyFontTable = GlyphTable::FromEntries(MyFontEntries);
//   const GlyphTable MyFont = PackedGlyphTable<MyFontTable>;
template <const GlyphTable& Table>
inline constexpr GlyphTable PackedGlyphTable =
    detail::CodePacking::Packed(Table, detail::PackedCodes<Table>::codes.data(), detail::PackedCodes<Table>::starts.data());

}  // namespace talmirex
