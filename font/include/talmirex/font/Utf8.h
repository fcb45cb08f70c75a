#pragma once
// UTF-8 text to the fonts' bytes, with no allocation: the caller hands the
// buffer. One byte comes out for every character read:
//   - U+0000 to U+00FF are their own bytes, except the C1 controls U+0080
//     to U+009F, whose bytes stand for Windows-1252's marks (CodePage.h);
//   - the characters Windows-1252 puts in 80h to 9Fh (euro sign, curly
//     quotes, en and em dash, ellipsis, ...) become those bytes;
//   - a few common look-alikes become the nearest byte: the dashes U+2010,
//     U+2011, U+2012 and U+2015 and the minus sign U+2212 become "-" (2Dh);
//     the narrow and figure no-break spaces U+202F and U+2007 become the
//     no-break space A0h, which draws as a space and keeps words together;
//   - every other character, and every malformed sequence (a stray
//     continuation byte, a sequence cut short, an overlong form, a
//     surrogate, a value past U+10FFFF, a byte that never starts one),
//     becomes one ReplacementByte. A malformed sequence is replaced by its
//     longest start that could have begun a character, as web browsers do,
//     and reading goes on right after it.
// Nothing is read past the end of the text, whatever it holds.

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "talmirex/font/CodePage.h"

namespace talmirex {

// What a character without a byte, or a malformed sequence, becomes: the
// question mark, a glyph in every font, so that a reader sees something
// is missing.
inline constexpr std::uint8_t ReplacementByte = '?';

struct FontBytesFromUtf8Result {
    std::size_t written = 0;    // bytes written to the buffer
    std::size_t read = 0;       // bytes of the text they stand for: all of it, unless the buffer was full
    std::size_t replaced = 0;   // bytes written as ReplacementByte, the malformed sequences among them
    std::size_t malformed = 0;  // malformed sequences
    std::size_t firstMalformed = std::string_view::npos;  // where the first one starts in the text
};

namespace detail {

// The byte of a well-formed code point, or ReplacementByte.
constexpr std::uint8_t FontByteOfCodePoint(char32_t codePoint) {
    if (codePoint >= 0x80 && codePoint < 0xA0) return ReplacementByte;
    if (const std::optional<std::uint8_t> byte = ByteOfCodePoint(codePoint)) return *byte;
    switch (codePoint) {
        case 0x2010: case 0x2011: case 0x2012: case 0x2015: case 0x2212: return '-';
        case 0x2007: case 0x202F: return 0xA0;
        default: return ReplacementByte;
    }
}

// One character read from `text` at `start`: its code point, or a
// malformed sequence, and the bytes it took (at least one).
struct Utf8Step {
    char32_t codePoint = 0;
    bool malformed = false;
    std::size_t length = 1;
};

// The bytes a lead byte needs after it, and the range the first of them
// must lie in (which rules out overlong forms, surrogates and values past
// U+10FFFF); a lead byte that starts nothing needs -1.
struct Utf8Lead {
    int continuations = -1;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t bits = 0;
};

constexpr Utf8Lead LeadOf(std::uint8_t byte) {
    if (byte < 0x80) return {0, 0x80, 0xBF, byte};
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF, byte & 0x1Fu};
    if (byte >= 0xE0 && byte <= 0xEF) {
        return {2, byte == 0xE0 ? std::uint8_t{0xA0} : std::uint8_t{0x80}, byte == 0xED ? std::uint8_t{0x9F} : std::uint8_t{0xBF},
                byte & 0x0Fu};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        return {3, byte == 0xF0 ? std::uint8_t{0x90} : std::uint8_t{0x80}, byte == 0xF4 ? std::uint8_t{0x8F} : std::uint8_t{0xBF},
                byte & 0x07u};
    }
    return {};
}

constexpr Utf8Step ReadUtf8Step(std::string_view text, std::size_t start) {
    const Utf8Lead lead = LeadOf(static_cast<std::uint8_t>(text[start]));
    if (lead.continuations < 0) return {0, true, 1};
    Utf8Step step{lead.bits, false, 1};
    std::uint8_t low = lead.low;
    std::uint8_t high = lead.high;
    for (int i = 0; i < lead.continuations; ++i) {
        const std::size_t at = start + step.length;
        // Cut short, or a byte that cannot go on: the sequence so far is one
        // malformed character, and the byte here starts the next.
        if (at >= text.size()) return {0, true, step.length};
        const auto byte = static_cast<std::uint8_t>(text[at]);
        if (byte < low || byte > high) return {0, true, step.length};
        step.codePoint = (step.codePoint << 6) | (byte & 0x3Fu);
        ++step.length;
        low = 0x80;
        high = 0xBF;
    }
    return step;
}

}  // namespace detail

// Writes the bytes of `utf8` into `bytes`, one per character, until the text
// or the buffer ends; a buffer as long as the text always holds all of it.
constexpr FontBytesFromUtf8Result FontBytesFromUtf8(std::string_view utf8, std::span<std::uint8_t> bytes) {
    FontBytesFromUtf8Result result;
    while (result.read < utf8.size() && result.written < bytes.size()) {
        const detail::Utf8Step step = detail::ReadUtf8Step(utf8, result.read);
        const std::uint8_t byte = step.malformed ? ReplacementByte : detail::FontByteOfCodePoint(step.codePoint);
        if (step.malformed) {
            if (result.malformed == 0) result.firstMalformed = result.read;
            ++result.malformed;
        }
        if (step.malformed || (byte == ReplacementByte && step.codePoint != ReplacementByte)) ++result.replaced;
        bytes[result.written++] = byte;
        result.read += step.length;
    }
    return result;
}

}  // namespace talmirex
