// Glyph tables made at run time: the caller's entries checked by
// CheckGlyphTable, the table kept in the caller's talmirex_glyph_table with
// the entries it views (views of the caller's codes), so that the caller's
// array of entries may go once the table is made.

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "CFont.h"
#include "Message.h"
#include "talmirex/font/CheckGlyphTable.h"

namespace {

using namespace talmirex::c;

// A table has at most one entry for each of the 256 bytes, so among any 257
// entries a problem is found: the first problem of a longer list lies among
// its first 257, and only those are looked at.
constexpr std::size_t EntriesLookedAt = 257;

struct Entries {
    std::array<talmirex::GlyphEntry, EntriesLookedAt> held{};
    std::size_t count = 0;
    std::span<const talmirex::GlyphEntry> View() const { return {held.data(), count}; }
};

// A table in the caller's storage: the font handed out, the table it names
// and the entries the table views.
struct StoredTable {
    talmirex_font font;
    Entries entries;
    std::optional<talmirex::GlyphTable> table;
};
static_assert(sizeof(StoredTable) <= sizeof(talmirex_glyph_table), "TALMIREX_GLYPH_TABLE_BYTES is too small");
static_assert(alignof(StoredTable) <= alignof(talmirex_glyph_table), "talmirex_glyph_table is not aligned enough");

static_assert(static_cast<int>(talmirex::GlyphFault::SecondEntry) == TALMIREX_GLYPH_FAULT_SECOND_ENTRY);
static_assert(static_cast<int>(talmirex::GlyphFault::BaselineOutOfRange) == TALMIREX_GLYPH_FAULT_BASELINE_OUT_OF_RANGE);

int EntriesOf(const talmirex_glyph_entry* entries, std::size_t count, Entries& made) {
    if (entries == nullptr && count != 0) return TALMIREX_ERROR_NULL_POINTER;
    made.count = count < EntriesLookedAt ? count : EntriesLookedAt;
    for (std::size_t i = 0; i < made.count; ++i) {
        const talmirex_glyph_entry& entry = entries[i];
        if (entry.code == nullptr && entry.length != 0) return TALMIREX_ERROR_NULL_POINTER;
        made.held[i] = {entry.character, std::string_view(entry.code == nullptr ? "" : entry.code, entry.length)};
    }
    return TALMIREX_OK;
}

int OptionsOf(const talmirex_glyph_table_options* options, talmirex::GlyphTableOptions& made) {
    if (options == nullptr) return TALMIREX_OK;
    if (options->default_code != nullptr) made.defaultCode = std::string_view(options->default_code, options->default_length);
    if (options->baseline_row != TALMIREX_BASELINE_FROM_ENTRIES) made.baselineRow = options->baseline_row;
    if (options->ink_form == nullptr && options->ink_form_words != 0) return TALMIREX_ERROR_NULL_POINTER;
    if (options->ink_form != nullptr) made.inkFormStorage = std::span<std::uint16_t>(options->ink_form, options->ink_form_words);
    return TALMIREX_OK;
}

int InputsOf(const talmirex_glyph_entry* entries, std::size_t count, const talmirex_glyph_table_options* options,
             Entries& madeEntries, talmirex::GlyphTableOptions& madeOptions) {
    if (const int status = EntriesOf(entries, count, madeEntries)) return status;
    return OptionsOf(options, madeOptions);
}

talmirex_glyph_problem CProblemOf(const talmirex::GlyphProblem& problem) {
    return {static_cast<int>(problem.fault), problem.position, problem.character, problem.entry};
}

constexpr bool IsFault(int fault) {
    return fault >= TALMIREX_GLYPH_FAULT_NONE && fault <= TALMIREX_GLYPH_FAULT_BASELINE_OUT_OF_RANGE;
}

}  // namespace

int talmirex_glyph_table_options_init(talmirex_glyph_table_options* options) {
    if (options == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    *options = {nullptr, 0, TALMIREX_BASELINE_FROM_ENTRIES, nullptr, 0};
    return TALMIREX_OK;
}

int talmirex_check_glyph_table(const talmirex_glyph_entry* entries, size_t count,
                               const talmirex_glyph_table_options* options, talmirex_glyph_table* table,
                               const talmirex_font** font, talmirex_glyph_problem* problem) {
    if (table == nullptr || font == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    Entries madeEntries;
    talmirex::GlyphTableOptions madeOptions;
    if (const int status = InputsOf(entries, count, options, madeEntries, madeOptions)) return status;
    // Checked first without the form, so that a refused table leaves the
    // caller's storage (perhaps holding a table in use) as it was.
    talmirex::GlyphTableOptions withoutForm = madeOptions;
    withoutForm.inkFormStorage = {};
    const talmirex::GlyphTableCheck check = talmirex::CheckGlyphTable(madeEntries.View(), withoutForm);
    if (problem != nullptr) *problem = CProblemOf(check.problem);
    if (!check.table) return TALMIREX_ERROR_BAD_GLYPH_CODE;
    StoredTable* const stored = new (&table->storage) StoredTable{{FontMark, nullptr}, madeEntries, std::nullopt};
    // The same entries and options again: the same table, now viewing the
    // entries held beside it, with its form.
    stored->table = talmirex::CheckGlyphTable(stored->entries.View(), madeOptions).table;
    stored->font.table = &*stored->table;
    *font = &stored->font;
    return TALMIREX_OK;
}

int talmirex_ink_form_words(const talmirex_glyph_entry* entries, size_t count,
                            const talmirex_glyph_table_options* options, size_t* words) {
    if (words == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    Entries madeEntries;
    talmirex::GlyphTableOptions madeOptions;
    if (const int status = InputsOf(entries, count, options, madeEntries, madeOptions)) return status;
    *words = talmirex::InkFormWords(madeEntries.View(), madeOptions);
    return TALMIREX_OK;
}

int talmirex_describe_glyph_problem(const talmirex_glyph_problem* problem, char* buffer, size_t size) {
    if (problem == nullptr || (buffer == nullptr && size != 0)) return TALMIREX_ERROR_NULL_POINTER;
    if (!IsFault(problem->fault)) return TALMIREX_ERROR_OUT_OF_RANGE;
    const talmirex::GlyphProblem made{static_cast<talmirex::GlyphFault>(problem->fault), problem->position,
                                      problem->character, problem->entry};
    try {
        return CopyMessage(talmirex::Describe(made), buffer, size);
    } catch (const std::bad_alloc&) {
        return TALMIREX_ERROR_NO_MEMORY;
    }
}
