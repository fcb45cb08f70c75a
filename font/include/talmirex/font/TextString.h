#pragma once
// The text type of the text procedures: a length-prefixed string of up to 255
// bytes of any value. 00h is an ordinary byte (it has no glyph, so it draws
// the default one); a longer text handed in is cut to its first 255 bytes.

#include "talmirex/RequiresCxx20.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talmirex {

class TextString {
public:
    static constexpr std::size_t MaxLength = 255;

    constexpr TextString() = default;

    // From a string literal: every byte of the array but its terminating 00h,
    // so embedded 00h bytes are kept.
    template <std::size_t N>
    constexpr TextString(const char (&literal)[N])  // NOLINT(google-explicit-constructor)
        : TextString(std::string_view(literal, N - 1)) {}

    constexpr TextString(std::string_view bytes)  // NOLINT(google-explicit-constructor)
        : length_(static_cast<std::uint8_t>(std::min(bytes.size(), MaxLength))) {
        for (std::size_t i = 0; i < length_; ++i) {
            bytes_[i] = static_cast<std::uint8_t>(bytes[i]);
        }
    }

    TextString(const std::string& bytes)  // NOLINT(google-explicit-constructor)
        : TextString(std::string_view(bytes)) {}

    constexpr std::size_t Length() const { return length_; }
    constexpr bool Empty() const { return length_ == 0; }
    constexpr std::uint8_t operator[](std::size_t index) const { return bytes_[index]; }
    constexpr const std::uint8_t* begin() const { return bytes_.data(); }
    constexpr const std::uint8_t* end() const { return bytes_.data() + length_; }

private:
    std::uint8_t length_ = 0;
    std::array<std::uint8_t, MaxLength> bytes_{};
};

}  // namespace talmirex
