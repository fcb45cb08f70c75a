#include "RenderOptions.h"

#include <charconv>

namespace talmirex::render {

const std::string_view HelpText =
    "Usage: talmirex-render [OPTIONS] --output FILE TEXT\n"
    "       talmirex-render --sheet 8|12|16|24 --output FILE [--scale K] [--palette grey|vga]\n"
    "\n"
    "Draws TEXT with one of the four fonts, through the same drawing core as the\n"
    "text procedures, and writes it as an indexed PNG file: every pixel value is\n"
    "the colour number (0 to 15) that the screen would hold there, on colour 0.\n"
    "\n"
    "  --font 8|12|16|24    the font (default 8)\n"
    "  --colour CODE        the ColourCode, -32768 to 32767 (default 15): 0..255 a\n"
    "                       plain colour, 256..259 read-modify-write, 1000*m + s a\n"
    "                       gradient; the screen keeps colour AND 15\n"
    "  --spacing N          columns added after every glyph, -32768 to 32767 (default 1)\n"
    "  --at X,Y             draw at X,Y on a whole 640 x 480 screen and write all of\n"
    "                       it; pixels off the screen are dropped. Without --at the\n"
    "                       image is just large enough: the font's full row range\n"
    "                       (rows 1-9, 1-13, 1-17 or 0-26) by the columns the pen\n"
    "                       passes (the sum of every glyph's width plus spacing, or\n"
    "                       the ink's extent where that is wider), the text drawn\n"
    "                       from column 0 with the font's first row on image row 0\n"
    "  --scale K            enlarge every pixel to K x K, K = 1..16 (default 1; 4 for\n"
    "                       a sheet)\n"
    "  --grid               outline every glyph's cell with a dotted line on the\n"
    "                       cell's outermost image pixels, in palette entry 16\n"
    "                       (orange, 255 136 0); needs --scale 2 or more\n"
    "  --palette grey|vga   grey (default): colour i shows the grey 4i of 63, as the\n"
    "                       sample screen's grey ramp does (colour 0 black); vga: the\n"
    "                       screen's default colours after opening it\n"
    "  --output FILE        the PNG file to write; nothing is left behind on failure\n"
    "  --sheet 8|12|16|24   a preview sheet of the whole font instead of a TEXT: every\n"
    "                       glyph enlarged, its cell outlined in palette entry 16 and\n"
    "                       labelled with its hex byte and character in the 8-row font\n"
    "  --help               this text\n"
    "\n"
    "TEXT is taken as bytes, at most 255 of them. A shell's $'\\x..' gives any\n"
    "byte, e.g. talmirex-render --output at.png $'\\x40 \\xE9'. Put -- before a\n"
    "TEXT that starts with \"-\".\n"
    "\n"
    "Exit codes: 0 written, 2 bad arguments or the file cannot be written (the\n"
    "message is on standard error).\n";

namespace {

template <class Number>
Number ParseNumber(std::string_view text, long min, long max, const std::string& what) {
    long value = 0;
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (text.empty() || error == std::errc::invalid_argument || end != text.data() + text.size()) {
        throw UsageError(what + " must be a whole number, not \"" + std::string(text) + "\"");
    }
    if (error == std::errc::result_out_of_range || value < min || value > max) {
        throw UsageError(what + " must be " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                         std::string(text));
    }
    return static_cast<Number>(value);
}

std::int16_t Parse16(std::string_view text, const std::string& what) {
    return ParseNumber<std::int16_t>(text, -32768, 32767, what);
}

int ParseFont(std::string_view text, const std::string& what) {
    if (text == "8" || text == "12" || text == "16" || text == "24") return ParseNumber<int>(text, 8, 24, what);
    throw UsageError("unknown font \"" + std::string(text) + "\" for " + what + ": choose 8, 12, 16 or 24");
}

}  // namespace

RenderOptions ParseRenderArguments(const std::vector<std::string>& arguments) {
    RenderOptions options;
    bool haveText = false;
    bool haveScale = false;
    bool drawingOption = false;  // an option that only a TEXT takes
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (haveText) throw UsageError("more than one TEXT: \"" + argument + "\" (quote a text with blanks)");
            options.text = argument;
            haveText = true;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help") {
            options.help = true;
            return options;
        }
        if (argument == "--grid") {
            options.grid = true;
            drawingOption = true;
            continue;
        }
        // Options with a value: "--name value" or "--name=value".
        std::string value;
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        } else if (argument == "--font" || argument == "--colour" || argument == "--spacing" || argument == "--at" ||
                   argument == "--scale" || argument == "--palette" || argument == "--output" ||
                   argument == "--sheet") {
            if (i + 1 >= arguments.size()) throw UsageError(argument + " needs a value");
            value = arguments[++i];
        } else {
            throw UsageError("unknown option " + argument);
        }

        if (argument == "--font") {
            options.font = ParseFont(value, "--font");
        } else if (argument == "--colour") {
            options.colour = Parse16(value, "--colour");
            drawingOption = true;
        } else if (argument == "--spacing") {
            options.spacing = Parse16(value, "--spacing");
            drawingOption = true;
        } else if (argument == "--at") {
            const std::size_t comma = value.find(',');
            if (comma == std::string::npos) throw UsageError("--at takes X,Y, not \"" + value + "\"");
            options.at = ScreenPosition{Parse16(std::string_view(value).substr(0, comma), "the X of --at"),
                                        Parse16(std::string_view(value).substr(comma + 1), "the Y of --at")};
            drawingOption = true;
        } else if (argument == "--scale") {
            options.scale = ParseNumber<int>(value, 1, MaxScale, "--scale");
            haveScale = true;
        } else if (argument == "--palette") {
            if (value == "grey") {
                options.palette = Palette::Grey;
            } else if (value == "vga") {
                options.palette = Palette::Vga;
            } else {
                throw UsageError("unknown palette \"" + value + "\": choose grey or vga");
            }
        } else if (argument == "--output") {
            if (value.empty()) throw UsageError("--output needs a file name");
            options.output = value;
        } else if (argument == "--sheet") {
            options.font = ParseFont(value, "--sheet");
            options.sheet = true;
        } else {
            throw UsageError("unknown option " + argument);
        }
    }

    if (options.output.empty()) throw UsageError("no --output FILE given");
    if (options.sheet) {
        if (haveText) throw UsageError("--sheet draws the whole font and takes no TEXT");
        if (drawingOption) throw UsageError("--sheet takes only --output, --scale and --palette");
        if (!haveScale) options.scale = SheetScale;
        return options;
    }
    if (!haveText) throw UsageError("no TEXT given (an empty text is \"\")");
    if (options.text.size() > MaxTextLength) {
        throw UsageError("TEXT is " + std::to_string(options.text.size()) + " bytes long; a text holds at most " +
                         std::to_string(MaxTextLength));
    }
    if (options.grid && options.scale < 2) throw UsageError("--grid needs --scale 2 or more");
    return options;
}

}  // namespace talmirex::render
