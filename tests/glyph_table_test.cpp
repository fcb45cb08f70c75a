// What a GlyphTable gives for each byte, whichever way it was made: checked
// at run time from entries whose codes lie anywhere in memory, in any order,
// up to all 256 bytes; made when the program is built and packed, as the
// library's fonts are; and copied, where the copy draws what the original
// draws after the original is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/RecordingTarget.h"
#include "talmirex/font/CheckGlyphTable.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/IndexedSurface.h"

namespace talmirex {
namespace {

using testing::RecordingTarget;

// A code of its own for each byte: a width and runs that differ from byte to byte.
std::string CodeFor(int byte) {
    std::string code = "AAA1a";
    code[0] = static_cast<char>('A' + byte % 7);
    code[2] = static_cast<char>('A' + 3 + byte % 5);  // at least 4 rows: the runs fit any width
    code += static_cast<char>('a' + byte % 3);
    return code;
}

// Codes each in a heap block of its own, kept in an order unlike the
// entries', so that no two lie side by side as the entries do.
struct ScatteredCodes {
    std::vector<std::unique_ptr<std::string>> codes;
    std::vector<GlyphEntry> entries;

    explicit ScatteredCodes(const std::vector<int>& bytes) {
        for (const int byte : bytes) codes.push_back(std::make_unique<std::string>(CodeFor(byte)));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            entries.push_back({static_cast<std::uint8_t>(bytes[i]), *codes[i]});
        }
    }
};

// Every byte's look-up is its entry's code, or the default code where it has none.
void ExpectEveryLookUp(const GlyphTable& table, const std::vector<GlyphEntry>& entries, std::string_view defaultCode) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const GlyphEntry& e) { return e.character == character; });
        EXPECT_EQ(table.HasEntry(character), entry != entries.end()) << byte;
        EXPECT_EQ(table.Lookup(character).Text(), entry != entries.end() ? entry->code : defaultCode) << byte;
    }
}

struct EntriesCase {
    const char* name;
    std::vector<int> bytes;
};

TEST(GlyphTableMadeAtRunTime, LooksUpEachByteAsItsEntrySays) {
    std::vector<int> everyByte(256);
    for (int byte = 0; byte < 256; ++byte) everyByte[static_cast<std::size_t>(byte)] = 255 - byte;
    const std::vector<EntriesCase> cases{
        {"no entries", {}},
        {"one entry, byte 0", {0}},
        {"one entry, byte 255", {255}},
        {"bytes in no order, across the bit set's words", {200, 7, 8, 63, 64, 1, 255, 128, 127, 0, 9}},
        {"all 256 bytes, the last first", everyByte},
    };
    for (const EntriesCase& c : cases) {
        const ScatteredCodes scattered(c.bytes);
        const GlyphTableCheck checked = CheckGlyphTable(scattered.entries, {.defaultCode = "CAB0a", .baselineRow = {},
                                                                             .inkFormStorage = {}});
        ASSERT_TRUE(checked.table) << c.name << ": " << Describe(checked.problem);
        SCOPED_TRACE(c.name);
        ExpectEveryLookUp(*checked.table, scattered.entries, "CAB0a");
    }
}

TEST(GlyphTableMadeAtRunTime, RefusesA257thEntryAsASecondOne) {
    std::vector<int> bytes(256);
    for (int byte = 0; byte < 256; ++byte) bytes[static_cast<std::size_t>(byte)] = byte;
    bytes.push_back(77);
    const ScatteredCodes scattered(bytes);
    const GlyphTableCheck checked = CheckGlyphTable(scattered.entries);
    EXPECT_FALSE(checked.table);
    EXPECT_EQ(checked.problem.fault, GlyphFault::SecondEntry);
    EXPECT_EQ(checked.problem.entry, 256u);
    EXPECT_EQ(checked.problem.character, 77);
}

// The pixels a text leaves on an indexed surface.
std::vector<std::uint8_t> Drawn(const GlyphTable& table, const TextString& text, ColourCode code) {
    std::vector<std::uint8_t> pixels(200 * 40, 3);
    IndexedSurface surface(pixels.data(), 200, 40, 200);
    DrawTextWith(table, text, -2, 10, code, 1, surface);
    return pixels;
}

TEST(GlyphTableCopies, DrawWhatTheOriginalDrawsAfterItIsGone) {
    const ScatteredCodes scattered({'a', 'b', 'c', 'x', 0xE9});
    const TextString text("abc x\xE9?");
    std::optional<GlyphTable> original = CheckGlyphTable(scattered.entries).table;
    ASSERT_TRUE(original);
    const std::vector<std::uint8_t> expected = Drawn(*original, text, 9);
    const auto copy = std::make_unique<GlyphTable>(*original);
    original.reset();
    EXPECT_EQ(Drawn(*copy, text, 9), expected);

    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24, &Font16Latin1}) {
        auto fontCopy = std::make_unique<GlyphTable>(*font);
        for (const ColourCode code : {ColourCode{14}, ColourCode{257}, ColourCode{3004}}) {
            EXPECT_EQ(Drawn(*fontCopy, "Quick brown fox, 1996!", code), Drawn(*font, "Quick brown fox, 1996!", code));
        }
    }
}

// A constant table's entries, kept as the constant data the table views.
constexpr std::array<GlyphEntry, 4> ConstantEntries{{
    {'B', "EBI1iaadabadabbcacda"},
    {'A', "DDI1abdaabbaabaae"},
    {0xFF, "AAA1a"},
    {0x00, "ABI1h"},
}};
constexpr GlyphTable ConstantTable = GlyphTable::FromEntries(ConstantEntries);

// The packed table looks up what the table of the entries does, byte for
// byte, both when the program is built and while it runs.
constexpr bool PackedLooksUpAsItsTable() {
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (PackedGlyphTable<ConstantTable>.Lookup(character) != ConstantTable.Lookup(character)) return false;
        if (PackedGlyphTable<ConstantTable>.HasEntry(character) != ConstantTable.HasEntry(character)) return false;
    }
    return PackedGlyphTable<ConstantTable>.BaselineRow() == ConstantTable.BaselineRow();
}
static_assert(PackedLooksUpAsItsTable());

TEST(PackedGlyphTable, LooksUpEachByteAsTheEntriesSay) {
    const std::vector<GlyphEntry> entries(ConstantEntries.begin(), ConstantEntries.end());
    const GlyphTable packed = PackedGlyphTable<ConstantTable>;
    ExpectEveryLookUp(packed, entries, DefaultGlyph.Text());
    RecordingTarget fromEntries;
    RecordingTarget fromPacked;
    DrawTextWith(ConstantTable, TextString("AB\xFF\x00" "C"), 0, 20, 1007, -1, fromEntries);
    DrawTextWith(packed, TextString("AB\xFF\x00" "C"), 0, 20, 1007, -1, fromPacked);
    EXPECT_EQ(fromPacked.calls, fromEntries.calls);
}

// The library's fonts are packed: each extended font holds its font's
// glyphs unchanged, so the two look up the same code for every byte the
// font has an entry for.
TEST(PackedGlyphTable, TheLibrarysFontsAgreeWithTheirExtendedFonts) {
    for (const int rows : {8, 12, 16, 24}) {
        const GlyphTable& font = *FontOfRows(rows);
        const GlyphTable& extended = *Latin1FontOfRows(rows);
        for (int byte = 0; byte < 256; ++byte) {
            const auto character = static_cast<std::uint8_t>(byte);
            if (!font.HasEntry(character)) continue;
            EXPECT_TRUE(extended.HasEntry(character)) << rows << " rows, byte " << byte;
            EXPECT_EQ(extended.Lookup(character), font.Lookup(character)) << rows << " rows, byte " << byte;
        }
    }
}

}  // namespace
}  // namespace talmirex
