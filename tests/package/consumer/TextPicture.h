#pragma once
// A text drawn with each of the four fonts, as rows of '#' (ink) and '.',
// through nothing but talmirex::font. The consumer programs of the package
// tests print it; the tests compare it with the same picture drawn in-process
// by the library of the build tree.

#include <array>
#include <cstdint>
#include <string>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"

namespace talmirex::packagetest {

inline constexpr int PictureWidth = 48;
inline constexpr int PictureHeight = 26;

struct CharGrid {
    std::array<std::string, PictureHeight> rows;

    CharGrid() { rows.fill(std::string(PictureWidth, '.')); }

    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t /*colour*/) {
        if (x >= 0 && x < PictureWidth && y >= 0 && y < PictureHeight) {
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
        }
    }
    std::uint16_t GetPixel(std::int16_t /*x*/, std::int16_t /*y*/) { return 0; }
};

inline std::string TextPictures(const char* text) {
    std::string out;
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24}) {
        CharGrid grid;
        DrawTextWith(*font, TextString(std::string(text)), 0, 1, 15, 1, grid);
        for (const std::string& row : grid.rows) out += row + "\n";
        out += "\n";
    }
    return out;
}

}  // namespace talmirex::packagetest
