#pragma once
// A 640 x 480 screen of colour numbers in the module's own memory, kept as
// the graphics screen keeps them: a pixel takes colour AND 15, a pixel off
// the screen is dropped, and a read off the screen gives 0.

#include <array>
#include <cstddef>
#include <cstdint>

namespace talmirex::playground {

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

struct ScreenMemory {
    std::array<std::uint8_t, static_cast<std::size_t>(ScreenWidth) * ScreenHeight> pixels{};

    static constexpr bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight; }
    static constexpr std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
    }

    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
        if (OnScreen(x, y)) pixels[Index(x, y)] = static_cast<std::uint8_t>(colour & 15);
    }
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) const { return OnScreen(x, y) ? pixels[Index(x, y)] : 0; }
};

}  // namespace talmirex::playground
