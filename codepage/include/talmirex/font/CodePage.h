#pragma once
// The characters of the extended fonts' bytes: 20h to 7Eh are printable
// ASCII, A0h to FFh ISO 8859-1, and 80h to 9Fh the typographic marks that
// Windows-1252 puts there (the euro sign, curly quotes, dashes, the ellipsis
// and the rest it defines), so that pasted text keeps its marks. The control
// bytes (00h to 1Fh, 7Fh) stand for themselves; the five bytes Windows-1252
// leaves undefined (81h, 8Dh, 8Fh, 90h, 9Dh) stand for no character.

#include "talmirex/RequiresCxx20.h"

#include <array>
#include <cstdint>
#include <optional>

namespace talmirex {

namespace detail {
// Windows-1252's characters for the bytes 80h to 9Fh; 0 where it has none.
inline constexpr std::array<char32_t, 32> Windows1252Marks{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80h-87h
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88h-8Fh
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90h-97h
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98h-9Fh
};
}  // namespace detail

// The Unicode code point a byte stands for, or nothing for the five bytes
// without a character.
constexpr std::optional<char32_t> CodePointOfByte(std::uint8_t byte) {
    if (byte < 0x80 || byte >= 0xA0) return char32_t{byte};
    const char32_t mark = detail::Windows1252Marks[byte - 0x80u];
    if (mark == 0) return std::nullopt;
    return mark;
}

// The byte that stands for a code point, or nothing where no byte does
// (the C1 controls U+0080 to U+009F among them: their bytes are the marks).
constexpr std::optional<std::uint8_t> ByteOfCodePoint(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<std::uint8_t>(codePoint);
    for (unsigned i = 0; i < detail::Windows1252Marks.size(); ++i) {
        if (detail::Windows1252Marks[i] != 0 && detail::Windows1252Marks[i] == codePoint) {
            return static_cast<std::uint8_t>(0x80u + i);
        }
    }
    return std::nullopt;
}

// A byte the extended fonts draw a glyph for: printable ASCII, the marks
// of 80h to 9Fh and A0h to FFh.
constexpr bool IsPrintableByte(std::uint8_t byte) {
    if (byte < 0x20 || byte == 0x7F) return false;
    return CodePointOfByte(byte).has_value();
}

}  // namespace talmirex
