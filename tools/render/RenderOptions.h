#pragma once
// The command line of talmirex-render, read with getopt_long. Parsing never
// ends the process and writes nothing: it gives the options, a request for
// help, or the usage problem to report (exit code 2).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "BlockOptions.h"
#include "ScreenBackground.h"

namespace talmirex::render {

// A request the tool cannot carry out as given: the message says what is
// wrong; the tool exits 2. Thrown by the drawing step (an image too large).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Palette { Grey, Vga };

// How TEXT's bytes are read: as UTF-8, a terminal types them, turned into
// the fonts' bytes (talmirex/font/Utf8.h), or as the fonts' bytes themselves.
enum class TextEncoding { Utf8, Latin1 };

struct ScreenPosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

struct RenderOptions {
    bool sheet = false;         // --sheet: a preview of the whole font instead of a text
    int font = 8;               // 8, 12, 16 or 24
    std::int16_t colour = 15;   // the ColourCode of the text
    std::int16_t spacing = 1;
    std::optional<ScreenPosition> at;  // --at: draw on a whole 640 x 480 screen
    int scale = 1;              // 1..16; a sheet's default is SheetScale
    bool grid = false;
    Palette palette = Palette::Grey;
    Background background = Background::Black;  // what the screen holds before the text
    std::string output;         // "-": standard output
    std::string text;           // the bytes to draw, at most 255 (any number in a block), read as --encoding says
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t replacedCharacters = 0;  // characters of a UTF-8 text that became ReplacementByte
    bool latin1 = false;        // --latin1: the extended font of `font`
    bool bdf = false;           // --bdf: write the font (`font`) as a BDF file instead of an image
    std::string fontFile;       // --font-file: draw with the glyphs of this bitmap font file
    std::optional<int> pixelSize;  // --pixel-size: the strike of the font file
    BlockOptions block;         // --width and the options of a block of lines
    std::string textFile;       // --text-file: the text is read from this file ("-": standard input)
    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

inline constexpr int MaxPixelSize = 1000;

struct HelpRequest {};
struct VersionRequest {};

struct UsageProblem {
    std::string message;
};

using RenderCommandLine = std::variant<RenderOptions, HelpRequest, VersionRequest, UsageProblem>;

inline constexpr int MaxScale = 16;
inline constexpr int SheetScale = 4;
inline constexpr std::size_t MaxTextLength = 255;

extern const std::string_view HelpText;

// The arguments after the program's name.
RenderCommandLine ParseRenderArguments(const std::vector<std::string>& arguments);

// `text` read as UTF-8 into the fonts' bytes, in place; gives the number of
// characters that became ReplacementByte. Malformed UTF-8 throws UsageError
// naming its first byte and `what` the text is ("TEXT", a file's name).
std::size_t ReadTextAsUtf8(std::string& text, const std::string& what);

}  // namespace talmirex::render
