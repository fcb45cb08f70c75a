// UTF-8 text to the fonts' bytes: each class of character and each kind of
// malformed input as one table of cases, and a buffer too small for the text.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "talmirex/font/Utf8.h"

namespace talmirex {
namespace {

// Runs a table of UTF-8 texts through FontBytesFromUtf8 and compares the bytes and the counts it
// reports; a separate test feeds it buffers too small for the text. Each case goes through
// Convert, whose buffer is large enough for the whole text to be read in one call. `replaced`
// counts every "?" put in for something else, malformed input included, so it is never below
// `malformed` in the table.
struct Utf8Case {
    const char* name;
    std::string_view text;
    std::string_view bytes;
    std::size_t replaced;
    std::size_t malformed;
    // A byte offset into the text, not a character count. Cases without malformed input leave it
    // out and so expect npos.
    std::size_t firstMalformed = std::string_view::npos;
    friend std::ostream& operator<<(std::ostream& out, const Utf8Case& c) { return out << c.name; }
};

// One buffer byte per text byte is enough, since each output byte uses up at least one input byte.
// Only the first `written` bytes are returned; the rest of the buffer is unused.
std::string Convert(std::string_view text, FontBytesFromUtf8Result& result) {
    std::vector<std::uint8_t> buffer(text.size());
    result = FontBytesFromUtf8(text, buffer);
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(result.written));
}

class Utf8ToFontBytes : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToFontBytes, GiveOneByteForEveryCharacterOrMalformedSequence) {
    const Utf8Case& c = GetParam();
    FontBytesFromUtf8Result result;
    // Convert fills `result`, so this check has to come before those that read it.
    EXPECT_EQ(Convert(c.text, result), c.bytes);
    EXPECT_EQ(result.read, c.text.size());
    EXPECT_EQ(result.replaced, c.replaced);
    EXPECT_EQ(result.malformed, c.malformed);
    EXPECT_EQ(result.firstMalformed, c.firstMalformed);
}

using namespace std::string_view_literals;

// The sv suffix keeps zero bytes inside a text, where a plain pointer would end at the first. A
// sequence cut short counts once: E2 82 could still begin a character, so both bytes give one "?".
// Where the second byte already rules a character out, each byte counts alone: E0 80 AF gives
// three. The names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToFontBytes,
    ::testing::Values(
        Utf8Case{"Empty", ""sv, ""sv, 0, 0},
        Utf8Case{"AsciiAndControls", "a_b@c.de\n\t\x7F\0"sv, "a_b@c.de\n\t\x7F\0"sv, 0, 0},
        Utf8Case{"Latin1Letters", "h\u00E9llo \u00DF\u00FF\u00A1\u00BF"sv, "h\xE9llo \xDF\xFF\xA1\xBF"sv, 0, 0},
        Utf8Case{"NoBreakSpaceAndSoftHyphen", "\u00A0\u00AD"sv, "\xA0\xAD"sv, 0, 0},
        Utf8Case{"Windows1252Marks", "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
                                     "\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178"sv,
                 "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"sv,
                 0, 0},
        Utf8Case{"DashesAndMinusLookAlikes", "\u2010\u2011\u2012\u2015\u2212"sv, "-----"sv, 0, 0},
        Utf8Case{"NoBreakSpacesLookAlikes", "1\u202F000\u2007"sv, "1\xA0" "000\xA0"sv, 0, 0},
        Utf8Case{"C1ControlsAreReplaced", "\u0080\u0085\u009F"sv, "???"sv, 3, 0},
        Utf8Case{"CharactersWithoutAByte", "\u4E2D\U0001F600x\u0100"sv, "??x?"sv, 3, 0},
        Utf8Case{"AQuestionMarkIsNoReplacement", "?"sv, "?"sv, 0, 0},
        Utf8Case{"StrayContinuationBytes", "a\x80\xBF" "b"sv, "a??b"sv, 2, 2, 1},
        Utf8Case{"CutAtTheEnd", "ab\xE2\x82"sv, "ab?"sv, 1, 1, 2},
        Utf8Case{"CutBeforeAnotherCharacter", "\xE2\x82" "a\xC3"sv, "?a?"sv, 2, 2, 0},
        Utf8Case{"OverlongForms", "\xC0\xAF\xE0\x80\xAF"sv, "?????"sv, 5, 5, 0},
        Utf8Case{"Surrogates", "\xED\xA0\x80"sv, "???"sv, 3, 3, 0},
        Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80"sv, "????"sv, 4, 4, 0},
        Utf8Case{"BytesThatStartNothing", "\xFE\xFF\xF5"sv, "???"sv, 3, 3, 0},
        Utf8Case{"FourByteCharacterWithoutAByte", "\xF0\x9F\x98\x80"sv, "?"sv, 1, 0}),
    [](const ::testing::TestParamInfo<Utf8Case>& param) { return std::string(param.param.name); });

TEST(Utf8ToFontBytesInASmallBuffer, StopsAtACharactersEndAndGoesOnFromThere) {
    const std::string_view text = "\u00E9t\u00E9 \u20AC";  // 2 + 1 + 2 + 1 + 3 bytes
    std::vector<std::uint8_t> buffer(2);
    const FontBytesFromUtf8Result first = FontBytesFromUtf8(text, buffer);
    EXPECT_EQ(first.written, 2u);
    // `read` counts text bytes and `written` font bytes: two characters of 2 + 1 bytes fill the
    // buffer.
    EXPECT_EQ(first.read, 3u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "\xE9t");
    // `read` stops between characters, so the remaining text can be passed on as it is. This call
    // overwrites the buffer and leaves the last character unread.
    const FontBytesFromUtf8Result rest = FontBytesFromUtf8(text.substr(first.read), buffer);
    EXPECT_EQ(rest.written, 2u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "\xE9 ");
    EXPECT_EQ(FontBytesFromUtf8(text, std::span<std::uint8_t>()).read, 0u);
}

}  // namespace
}  // namespace talmirex
