// The fast tier's way in (DrawCore.h and CheckGlyphTable.h declare it): a
// text drawn from the derived form its table carries, and the form of a
// table made at run time derived into the caller's storage.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fast/InkFormView.h"
#include "fast/InkOffsets.h"
#include "fast/InkStore.h"
#include "fast/TextPrograms.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"

namespace talmirex::detail {

namespace {

// Any code on a table drawn from its offsets alone (a table made at run
// time, an extended font), by its kind's way of storing (fast/InkStore.h).
// Out of line, so that the plain colour's short way in below pays for none
// of what the other kinds set up.
[[gnu::noinline]] void DrawTextOfAnyKind(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                                         ColourCode code, std::int16_t spacing, const TextMemory& memory) {
    const DerivedForm& carried = font.Form();
    const fast::InkOffsetsView form = fast::ViewOfForm(carried.words);
    WithColourKind(code, [&](auto kind) {
        constexpr ColourKind Kind = decltype(kind)::value;
        if constexpr (Kind != ColourKind::None) {  // the rule sets no pixel: nothing to store
            fast::StoreTextByOffsets<Kind>(font, form, text, x, y, code, spacing, memory);
        }
    });
}

// A read-modify-write code (256 .. 259) by a constant table's text
// function: its own way in, so that the call's fixed work, a large share of
// a short text's, stays small.
[[gnu::noinline]] void DrawReadModifyWriteText(const fast::TextPrograms& programs, const TextString& text, std::int16_t x,
                                               std::int16_t y, ColourCode code, std::int16_t spacing,
                                               const TextMemory& memory) {
    switch (code) {
        case 256: return fast::StoreTextByProgram<ColourKind::Lower1>(programs, text, x, y, code, spacing, memory);
        case 257: return fast::StoreTextByProgram<ColourKind::Raise1>(programs, text, x, y, code, spacing, memory);
        case 258: return fast::StoreTextByProgram<ColourKind::Lower4>(programs, text, x, y, code, spacing, memory);
        default: return fast::StoreTextByProgram<ColourKind::Raise4>(programs, text, x, y, code, spacing, memory);
    }
}

}  // namespace

bool DrawTextFromForm(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y, ColourCode code,
                      std::int16_t spacing, const TextMemory& memory) {
    const DerivedForm& carried = font.Form();
    if (carried.words == nullptr || memory.stride != fast::InkOffsetStride) return false;
    // A constant table: the text function of the code's kind, the most
    // common, a plain colour, first; a gradient's is handed the code as it is,
    // with the steps of its steepness. A code that sets no pixel stores none.
    if (carried.programs != nullptr) {
        const fast::TextPrograms& programs = *carried.programs;
        if (IsPlainColour(code)) {
            fast::StoreTextByProgram<ColourKind::Plain>(programs, text, x, y, code, spacing, memory);
        } else if (IsReadModifyWrite(code)) {
            DrawReadModifyWriteText(programs, text, x, y, code, spacing, memory);
        } else if (fast::IsGradientCode(code)) {
            programs.gradient(text, x, y, spacing, memory, fast::GradientOfCodeFor(code, memory.mask));
        }
        return true;
    }
    // A table drawn from its offsets: a plain colour whose text's band of
    // rows lies within the clip's goes to its loop.
    if (IsPlainColour(code)) {
        const std::int16_t baseY = BaseRowOf(y);
        if (fast::BandWithinClipRows(fast::ViewOfForm(carried.words), baseY, memory.clip)) {
            return fast::StoreTextInBandOf(carried.words, text, x, baseY, spacing, code, memory);
        }
    }
    DrawTextOfAnyKind(font, text, x, y, code, spacing, memory);
    return true;
}

DerivedForm DeriveFormInStorage(const GlyphTable& table, std::span<std::uint16_t> storage) {
    return {fast::DeriveInkForm(table, storage), nullptr};
}

std::size_t FormWordsOf(const GlyphTable& table) { return fast::InkFormWordsOf(table); }

}  // namespace talmirex::detail
