// Glyph codes made at run time: CheckGlyphTable accepts a table exactly when
// every code is one the drawing core can draw and no character has two, and
// names the first entry otherwise; an accepted table draws, call for call,
// what the cell-by-cell walk draws, with any colour code, place and spacing;
// and made again with storage for its derived form, it leaves on memory of
// the form's stride (an IndexedSurface 640 bytes wide) the pixels the walk
// leaves there.
//
// The input: a flags byte (bit 0: the first entry is the default code; bit 1:
// a baseline row follows, 0 to 255), x and y (2 bytes each), the colour code (2 bytes),
// the spacing (1 byte, signed), the screen's colour (1 byte), then entries as
// [character][length][code bytes]. The text drawn is the entries' characters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzArguments.h"
#include "support/RecordingTarget.h"
#include "support/ReferenceDraw.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/IndexedSurface.h"

namespace {

using namespace talmirex;
using talmirex::fuzz::Expect;

constexpr std::size_t MaxEntries = 64;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return next_ >= size_; }
    std::uint8_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    std::int16_t Word() {
        const auto low = Byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (Byte() << 8)));
    }
    std::string_view Bytes(std::size_t count) {
        const std::size_t start = std::min(next_, size_);
        const std::size_t taken = std::min(count, size_ - start);
        next_ = start + taken;
        return {reinterpret_cast<const char*>(data_) + start, taken};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};

// The rule written out on its own, for comparison: 5 to 255 bytes, header
// characters of 'A' or more, top row no lower than the bottom, and runs
// (60h and below count none) within the cell.
bool Drawable(std::string_view code) {
    if (code.size() < 5 || code.size() > 255) return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(code[i]); };
    if (byte(0) < 'A' || byte(1) < 'A' || byte(2) < 'A' || byte(2) < byte(1)) return false;
    const long cells = static_cast<long>(byte(0) - 'A' + 1) * (byte(2) - byte(1) + 1);
    long covered = 0;
    for (std::size_t i = 4; i < code.size(); ++i) covered += byte(i) > 0x60 ? byte(i) - 0x60 : 0;
    return covered <= cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::uint8_t flags = input.Byte();
    GlyphTableOptions options;
    std::optional<std::string_view> defaultCode;
    if (flags & 2) options.baselineRow = input.Byte();
    const std::int16_t x = input.Word();
    const std::int16_t y = input.Word();
    const auto code = static_cast<ColourCode>(input.Word());
    const auto spacing = static_cast<std::int16_t>(static_cast<std::int8_t>(input.Byte()));
    const std::uint8_t screenColour = input.Byte();
    if (flags & 1) {
        input.Byte();  // the default code's place for a character, unused
        defaultCode = input.Bytes(input.Byte());
        options.defaultCode = *defaultCode;
    }
    std::vector<GlyphEntry> entries;
    std::string text;
    while (!input.Empty() && entries.size() < MaxEntries) {
        const std::uint8_t character = input.Byte();
        entries.push_back({character, input.Bytes(input.Byte())});
        text += static_cast<char>(character);
    }

    const GlyphTableCheck check = CheckGlyphTable(entries, options);
    Expect(check.table.has_value() != static_cast<bool>(check.problem));

    // A baseline past row 190, the last a code can name, is refused before any code.
    if (options.baselineRow && *options.baselineRow > 190) {
        Expect(!check.table && check.problem.fault == GlyphFault::BaselineOutOfRange);
        Expect(!Describe(check.problem).empty());
        return 0;
    }

    // Where the rule written out finds the first fault: -2 none, -1 the
    // default code, else the entry's index.
    long firstFault = Drawable(options.defaultCode) ? -2 : -1;
    std::set<std::uint8_t> seen;
    for (std::size_t i = 0; firstFault == -2 && i < entries.size(); ++i) {
        if (!Drawable(entries[i].code) || !seen.insert(entries[i].character).second) firstFault = static_cast<long>(i);
    }
    if (!check.table) {
        Expect(firstFault != -2);
        if (firstFault == -1) {
            Expect(check.problem.character == -1);
        } else {
            Expect(check.problem.entry == static_cast<std::size_t>(firstFault));
            Expect(check.problem.character == entries[check.problem.entry].character);
        }
        Expect(!Describe(check.problem).empty());
        return 0;
    }
    Expect(firstFault == -2);

    testing::RecordingTarget drawn;
    testing::RecordingTarget walked;
    drawn.background = walked.background = screenColour;
    DrawTextWith(*check.table, TextString(text), x, y, code, spacing, drawn);
    testing::ReferenceDraw(*check.table, TextString(text), x, y, code, spacing, walked);
    Expect(drawn.calls == walked.calls);

    std::vector<std::uint16_t> form(InkFormWords(entries, options));
    GlyphTableOptions withForm = options;
    withForm.inkFormStorage = form;
    const GlyphTableCheck formed = CheckGlyphTable(entries, withForm);
    Expect(formed.table.has_value());
    constexpr int Width = 640;
    constexpr int Height = 96;
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(Width) * Height, static_cast<std::uint8_t>(screenColour & 15));
    std::vector<std::uint8_t> painted(stored);
    IndexedSurface storedSurface(stored.data(), Width, Height, Width);
    IndexedSurface paintedSurface(painted.data(), Width, Height, Width);
    DrawTextWith(*formed.table, TextString(text), x, y, code, spacing, storedSurface);
    testing::ReferenceDraw(*formed.table, TextString(text), x, y, code, spacing, paintedSurface);
    Expect(stored == painted);
    return 0;
}
