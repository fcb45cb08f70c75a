#pragma once
// Fuzz input as a command line: the bytes split at every NUL into words,
// as the kernel hands a program its arguments (no word holds a NUL).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talmirex::fuzz {

inline constexpr std::size_t MaxWords = 64;

inline std::vector<std::string> WordsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size && words.size() <= MaxWords; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    if (words.size() > MaxWords) words.resize(MaxWords);
    return words;
}

// Stops the run as a finding: libFuzzer keeps the input that got here.
[[noreturn]] inline void Finding() { __builtin_trap(); }

inline void Expect(bool condition) {
    if (!condition) Finding();
}

}  // namespace talmirex::fuzz
