/*
 * Turns arbitrary bytes into text that can be displayed, keeping printable characters and writing
 * the rest as hex escapes. ShownText walks the input from the front, and DecodeUtf8 decides at
 * each position whether a whole character starts there. CharacterLength uses the same decoder, so
 * both agree on where a valid character ends.
 */
#include "talmirex/glyphsource/ShownText.h"

#include <cstdint>

namespace talmirex::glyphsource {

namespace {

struct Utf8Character {
    std::size_t length = 0;  // 0: no valid sequence starts here
    std::uint32_t codePoint = 0;
};

bool IsContinuation(char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80; }

// Decodes one UTF-8 sequence, refusing overlong forms, surrogates and code
// points past U+10FFFF.
Utf8Character DecodeUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const auto lead = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    // Lowest code point that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    std::uint32_t smallest = 0;
    if (lead < 0x80) return {1, lead};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return {};
    }
    // Must come before the loop, which indexes up to length - 1 without a bounds check.
    if (bytes.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(bytes[i])) return {};
        codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3Fu);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    return {length, codePoint};
}

void AppendEscaped(std::string& shown, std::uint8_t byte) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += Digits[byte >> 4];
    shown += Digits[byte & 15];
}

}  // namespace

std::string ShownText(std::string_view bytes) {
    std::string shown;
    while (!bytes.empty()) {
        const Utf8Character character = DecodeUtf8(bytes);
        const auto byte = static_cast<std::uint8_t>(bytes[0]);
        // Doubling the backslash keeps a literal \x41 in the input distinct from an escaped byte.
        if (byte == '\\') {
            shown += "\\\\";
        } else if (character.length == 1 && byte >= 0x20 && byte < 0x7F) {
            shown += static_cast<char>(byte);
        } else if (character.length > 1 && character.codePoint >= 0xA0) {
            // Past the C1 controls: a character a terminal shows.
            shown += bytes.substr(0, character.length);
            bytes.remove_prefix(character.length);
            continue;
        } else {
            // Escapes one byte only, so decoding resumes at the next: E2 82 41 gives \xE2\x82A,
            // and U+0085 (C2 85) gives \xC2\x85.
            AppendEscaped(shown, byte);
        }
        bytes.remove_prefix(1);
    }
    return shown;
}

std::size_t CharacterLength(std::string_view bytes) {
    const std::size_t length = DecodeUtf8(bytes).length;
    // An invalid byte counts as 1, so a caller stepping by this length still advances; empty input
    // also gives 1.
    return length == 0 ? 1 : length;
}

}  // namespace talmirex::glyphsource
