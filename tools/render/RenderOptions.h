#pragma once
// The command line of talmirex-render.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talmirex::render {

// A bad command line: the message says what is wrong; the tool exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Palette { Grey, Vga };

struct ScreenPosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

struct RenderOptions {
    bool help = false;
    bool sheet = false;         // --sheet: a preview of the whole font instead of a text
    int font = 8;               // 8, 12, 16 or 24
    std::int16_t colour = 15;   // the ColourCode of the text
    std::int16_t spacing = 1;
    std::optional<ScreenPosition> at;  // --at: draw on a whole 640 x 480 screen
    int scale = 1;              // 1..16; a sheet's default is SheetScale
    bool grid = false;
    Palette palette = Palette::Grey;
    std::string output;
    std::string text;           // the bytes to draw, at most 255
};

inline constexpr int MaxScale = 16;
inline constexpr int SheetScale = 4;
inline constexpr std::size_t MaxTextLength = 255;

extern const std::string_view HelpText;

// Throws UsageError for anything it cannot take.
RenderOptions ParseRenderArguments(const std::vector<std::string>& arguments);

}  // namespace talmirex::render
