#pragma once
// The two texts of the benchmark and where they are drawn.
//
//   prompt    "Press a key..." with spacing 2, as the sample screen draws it
//   line255   an ordinary sentence repeated and cut at 255 bytes, with the
//             largest spacing that keeps the whole line on the 640-pixel
//             screen, so that every ink pixel lands and counts (the cells
//             overlap; each glyph still draws all of its pixels)

#include <cstdint>
#include <string>
#include <vector>

namespace talmirex::bench {

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

struct BenchText {
    const char* name;
    std::string bytes;
    std::int16_t x;
    std::int16_t y;
};

inline std::string Line255() {
    const std::string sentence = "The quick brown fox jumps over the lazy dog 0123456789. ";
    std::string line;
    while (line.size() < 255) line += sentence;
    line.resize(255);
    return line;
}

inline const std::vector<BenchText>& BenchTexts() {
    static const std::vector<BenchText> texts{
        {"prompt", "Press a key...", 8, 200},
        {"line255", Line255(), 0, 240},
    };
    return texts;
}

inline constexpr std::int16_t PromptSpacing = 2;

}  // namespace talmirex::bench
