#pragma once
// Whole numbers as the programs' options take them: decimal digits with at
// most one sign in front, nothing else (no blanks, no "0x", no second sign),
// and within the option's range.

#include <optional>
#include <string_view>

namespace talmirex::common {

// The value of `text` when it is such a number from `min` to `max`.
constexpr std::optional<long> ParseDecimal(std::string_view text, long min, long max) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Far beyond any option's range, yet safe from overflow.
    constexpr long Ceiling = 1'000'000'000'000L;
    long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        if (magnitude < Ceiling) magnitude = magnitude * 10 + (c - '0');
    }
    const long value = negative ? -magnitude : magnitude;
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace talmirex::common
