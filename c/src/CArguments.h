#pragma once
// The checks every call makes of its plain arguments before it draws or
// measures anything.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "talmirex/font/TextString.h"
#include "talmirex/talmirex.h"

namespace talmirex::c {

// Positions, spacings and colour codes are 16-bit in the drawing core; a
// value outside that range would wrap into another one, so it is refused.
constexpr bool Fits16(int value) {
    return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

constexpr bool AllFit16(std::initializer_list<int> values) {
    for (const int value : values) {
        if (!Fits16(value)) return false;
    }
    return true;
}

constexpr std::int16_t As16(int value) { return static_cast<std::int16_t>(value); }

// The `length` bytes at `bytes`: null only where there are none.
inline int BytesOf(const char* bytes, std::size_t length, std::string_view& view) {
    if (bytes == nullptr && length != 0) return TALMIREX_ERROR_NULL_POINTER;
    view = bytes == nullptr ? std::string_view() : std::string_view(bytes, length);
    return TALMIREX_OK;
}

// A text the drawing core takes whole: at most TextString::MaxLength bytes.
// A longer one is refused rather than cut, so that nothing is dropped unseen.
inline int TextOf(const char* text, std::size_t length, TextString& string) {
    std::string_view bytes;
    if (const int status = BytesOf(text, length, bytes)) return status;
    if (length > TextString::MaxLength) return TALMIREX_ERROR_TEXT_TOO_LONG;
    string = TextString(bytes);
    return TALMIREX_OK;
}

}  // namespace talmirex::c
