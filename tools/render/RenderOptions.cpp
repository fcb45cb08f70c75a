/*
 * Turns the command line into render options, a request for help or the version, or a usage
 * problem to report. ParseRenderArguments builds a writable argv and hands it to Parse, which
 * walks it with getopt_long and passes what it finds, in command line order, to an ArgumentReader.
 * The reader checks each value by itself as it arrives; rules that join several options, and the
 * decoding of the TEXT, wait for Finish, because options may come in any order. Problems travel as
 * UsageError until ParseRenderArguments turns them into a returned value. ReadTextAsUtf8 is also
 * called from outside, for text that comes from a file. getopt_long keeps its state in globals, so
 * two parses must not run at the same time.
 */
#include "RenderOptions.h"

#include <getopt.h>

#include <algorithm>
#include <set>
#include <span>

#include "talmirex/common/DecimalNumber.h"
#include "talmirex/common/LongOptionName.h"
#include "talmirex/font/Utf8.h"

namespace talmirex::render {

// The ranges, defaults and option names are written out by hand here and are not derived from
// LongOptions or the parsers. A change there needs the same change here: ParseScale's message
// follows MaxScale, for instance, but the "1..16" below does not.
const std::string_view HelpText =
    "Usage: talmirex-render [OPTIONS] --output FILE TEXT\n"
    "       talmirex-render --sheet 8|12|16|24 [--latin1] --output FILE [--scale K] [--palette grey|vga]\n"
    "       talmirex-render --bdf 8|12|16|24 [--latin1] [--spacing N] --output FILE\n"
    "       talmirex-render --font-file FONT [--pixel-size N] [OPTIONS] --output FILE TEXT\n"
    "\n"
    "Draws TEXT with one of the four fonts, through the same drawing core as the\n"
    "text procedures, and writes it as an indexed PNG file: every pixel value is\n"
    "the colour number (0 to 15) that the screen would hold there, on colour 0\n"
    "or the --background pattern.\n"
    "\n"
    "  --font 8|12|16|24    the font (default 8)\n"
    "  --latin1             the font's extended form, with a glyph for every\n"
    "                       printable byte: ASCII, ISO 8859-1 and Windows-1252's\n"
    "                       marks in 80h-9Fh (with a TEXT, --sheet or --bdf)\n"
    "  --encoding utf-8|latin-1\n"
    "                       how TEXT's bytes are read: utf-8 (default), as a\n"
    "                       terminal types them, each character turned into its\n"
    "                       byte (a character without one is drawn as \"?\", with a\n"
    "                       warning); latin-1: the bytes as they are\n"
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
    "  --background black|pattern\n"
    "                       what the screen holds before the text is drawn: black\n"
    "                       (default, colour 0) or the pattern (x div 8 + y div 8)\n"
    "                       mod 16 at screen position x, y, which shows what the\n"
    "                       read-modify-write codes do to each colour\n"
    "  --width N            lay TEXT out as a block of lines N columns wide (1 to\n"
    "                       32767): a line feed (or CR LF) ends a line, lines break\n"
    "                       between words, a word wider than N is broken; TEXT may\n"
    "                       then be of any length. The image is N columns wide (wider\n"
    "                       where a line is), the lines' rows high\n"
    "  --align left|centre|right\n"
    "                       where each line lies in the block's width (default left)\n"
    "  --line-gap N         blank rows between the cells of two lines (default 1)\n"
    "  --max-lines N        at most N lines; the last one kept ends in \"...\"\n"
    "  --text-file FILE     the TEXT, read from FILE (- for standard input) instead\n"
    "                       of the command line; at most 255 bytes without --width.\n"
    "                       A file that cannot be read exits 2\n"
    "  --output FILE        the PNG file to write (- for standard output); an existing\n"
    "                       file is replaced only once the image is complete\n"
    "  --sheet 8|12|16|24   a preview sheet of the whole font instead of a TEXT: every\n"
    "                       glyph enlarged, its cell outlined in palette entry 16 and\n"
    "                       labelled with its hex byte and character in the 8-row font\n"
    "  --bdf 8|12|16|24     write the font as a BDF 2.1 font file instead of an image:\n"
    "                       each glyph's cell, its advance W + 1 + the --spacing\n"
    "                       (default 1), its ink where the text procedures put it\n"
    "  --font-file FONT     draw TEXT with the glyphs of a bitmap font file (BDF, PCF,\n"
    "                       bitmap-only OpenType) instead of --font: bytes 20h to FFh\n"
    "                       as the file has them, the rest the default glyph; with\n"
    "                       --spacing 0 the ink lands where the file's own advances\n"
    "                       and offsets put it\n"
    "  --pixel-size N       the strike of FONT to draw with, where it has several\n"
    "  --help, -h           this text\n"
    "  --version            the program's name and version\n"
    "\n"
    "TEXT is read as UTF-8 and gives at most 255 bytes: U+0000-U+00FF are their own\n"
    "bytes (but for U+0080-U+009F), Windows-1252's marks (the euro sign, curly quotes,\n"
    "dashes, ...) its bytes 80h-9Fh, other dashes and the minus sign \"-\". Malformed UTF-8 is a\n"
    "usage error. With --encoding latin-1 a shell's $'\\x..' gives any byte, e.g.\n"
    "talmirex-render --encoding latin-1 --output at.png $'\\x40 \\xE9'. Put -- before a\n"
    "TEXT that starts with \"-\". Numbers are decimal, with at most one sign.\n"
    "\n"
    "Exit codes: 0 written, 1 the help or version could not be written, 2 bad arguments or\n"
    "the file cannot be written (the message is on standard error).\n";

namespace {

// What getopt_long hands back for each option; above every byte, so that
// none is mistaken for a short option's letter.
enum OptionId : int {
    // This must stay the lowest id: Parse takes an optopt of FontOption or more to be one of these
    // ids, and a smaller one to be a letter or 0. The ids also set the order in which Finish looks
    // at the given options, and so which of several misplaced ones is named first.
    FontOption = 256,
    ColourOption,
    SpacingOption,
    AtOption,
    ScaleOption,
    GridOption,
    PaletteOption,
    BackgroundOption,
    WidthOption,
    AlignOption,
    LineGapOption,
    MaxLinesOption,
    TextFileOption,
    OutputOption,
    SheetOption,
    BdfOption,
    FontFileOption,
    PixelSizeOption,
    Latin1Option,
    EncodingOption,
    HelpOption,
    VersionOption,
};

// With a null flag pointer getopt_long returns the id in the last column. The argument column
// decides which errors can occur: a required_argument entry can lack its value (':'), a
// no_argument entry can be given one with "=" ('?'). The all-zero entry ends the table for
// getopt_long, so a loop over the array has to skip its null name.
constexpr option LongOptions[] = {
    {"font", required_argument, nullptr, FontOption},
    {"colour", required_argument, nullptr, ColourOption},
    {"spacing", required_argument, nullptr, SpacingOption},
    {"at", required_argument, nullptr, AtOption},
    {"scale", required_argument, nullptr, ScaleOption},
    {"grid", no_argument, nullptr, GridOption},
    {"palette", required_argument, nullptr, PaletteOption},
    {"background", required_argument, nullptr, BackgroundOption},
    {"width", required_argument, nullptr, WidthOption},
    {"align", required_argument, nullptr, AlignOption},
    {"line-gap", required_argument, nullptr, LineGapOption},
    {"max-lines", required_argument, nullptr, MaxLinesOption},
    {"text-file", required_argument, nullptr, TextFileOption},
    {"output", required_argument, nullptr, OutputOption},
    {"sheet", required_argument, nullptr, SheetOption},
    {"bdf", required_argument, nullptr, BdfOption},
    {"font-file", required_argument, nullptr, FontFileOption},
    {"pixel-size", required_argument, nullptr, PixelSizeOption},
    {"latin1", no_argument, nullptr, Latin1Option},
    {"encoding", required_argument, nullptr, EncodingOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

// The fallback words keep a message readable when the table has no entry for the id.
std::string OptionName(int id) {
    return talmirex::common::LongOptionName(LongOptions, id).value_or("an option");
}

// "--name" of an argument such as "--name=value".
std::string NameOf(std::string_view argument) {
    // Without a "=" find gives npos, and substr then takes the whole argument.
    return std::string(argument.substr(0, argument.find('=')));
}

// Why getopt_long did not know an argument: no option starts so, or several do.
std::string UnknownOptionMessage(std::string_view argument) {
    // A value after "=" is cut off first, so that "--s=3" is compared as "--s". That gives the
    // candidates --spacing, --scale and --sheet, in the table's order.
    const std::string name = NameOf(argument);
    std::vector<std::string> candidates;
    // The size test is for an argument such as "--=x": its name is just "--", and the empty rest
    // would be a prefix of every option.
    if (name.starts_with("--") && name.size() > 2) {
        for (const option& entry : LongOptions) {
            if (entry.name != nullptr && std::string_view(entry.name).starts_with(name.substr(2))) {
                candidates.push_back(std::string("--") + entry.name);
            }
        }
    }
    // getopt_long accepts a prefix that fits one option alone, so an ambiguity takes at least two
    // candidates. Short options such as "-x" collect none and end here too.
    if (candidates.size() < 2) return "unknown option " + name;
    std::string message = "ambiguous option " + name + ": it could be";
    for (std::size_t i = 0; i < candidates.size(); ++i) message += (i == 0 ? " " : ", ") + candidates[i];
    return message;
}

// The range given to ParseDecimal is that of int16_t, so the cast loses nothing: 32768 is refused
// and does not wrap to -32768. `what` opens the message, which lets --colour, --spacing and both
// halves of --at share this.
std::int16_t Parse16(std::string_view text, const std::string& what) {
    if (const auto value = common::ParseDecimal(text, -32768, 32767)) return static_cast<std::int16_t>(*value);
    throw UsageError(what + " must be a whole number from -32768 to 32767, not \"" + std::string(text) + "\"");
}

// The limit and the message both come from MaxScale, so they cannot drift apart.
int ParseScale(std::string_view text) {
    if (const auto value = common::ParseDecimal(text, 1, MaxScale)) return static_cast<int>(*value);
    throw UsageError("--scale must be a whole number from 1 to " + std::to_string(MaxScale) + ", not \"" +
                     std::string(text) + "\"");
}

// Compares the spelling and not the value, so "08" and "+8" are refused. `what` is the option
// being read, since --font, --sheet and --bdf all take a font number.
int ParseFont(std::string_view text, const std::string& what) {
    for (const int rows : {8, 12, 16, 24}) {
        if (text == std::to_string(rows)) return rows;
    }
    throw UsageError("unknown font \"" + std::string(text) + "\" for " + what + ": choose 8, 12, 16 or 24");
}

// Takes exactly one comma: "10,-5" gives X 10 and Y -5, while "10" and "1,2,3" are refused as a
// whole.
ScreenPosition ParseAt(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        throw UsageError("--at takes X,Y, not \"" + std::string(text) + "\"");
    }
    // A braced list is evaluated from left to right, so when both halves are bad the message is
    // about X.
    return {Parse16(text.substr(0, comma), "the X of --at"), Parse16(text.substr(comma + 1), "the Y of --at")};
}

// The word must match exactly, in lower case and unabbreviated, as in ParseEncoding and
// ParseBackground; getopt_long's prefix matching covers option names and not their values.
Palette ParsePalette(std::string_view text) {
    if (text == "grey") return Palette::Grey;
    if (text == "vga") return Palette::Vga;
    throw UsageError("unknown palette \"" + std::string(text) + "\": choose grey or vga");
}

TextEncoding ParseEncoding(std::string_view text) {
    if (text == "utf-8") return TextEncoding::Utf8;
    if (text == "latin-1") return TextEncoding::Latin1;
    throw UsageError("unknown encoding \"" + std::string(text) + "\": choose utf-8 or latin-1");
}

// "E9h": how messages name a byte.
std::string HexByte(std::uint8_t byte) {
    constexpr char Digits[] = "0123456789ABCDEF";
    // The high four bits come first: E9h gives digit 14, "E", then digit 9, "9".
    return std::string{Digits[byte >> 4], Digits[byte & 15], 'h'};
}

}  // namespace

// Replaces `text` by the fonts' bytes and returns how many characters had none and were replaced.
// On malformed input it throws before `text` is assigned, so the caller's string is unchanged.
// `what` names the source in the message: "TEXT" for the command line, or the file's name.
std::size_t ReadTextAsUtf8(std::string& text, const std::string& what) {
    // A character takes at least one byte in UTF-8 and becomes one font byte, so a buffer as long
    // as the input is enough. The two bytes C3 A9, for example, become the single byte E9.
    std::string bytes(text.size(), '\0');
    const FontBytesFromUtf8Result result = FontBytesFromUtf8(
        text, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    if (result.malformed > 0) {
        // firstMalformed counts from 0 and the message from 1: in "ab" followed by a lone E9h the
        // index is 2, reported as "byte E9h at byte 3".
        const auto byte = static_cast<std::uint8_t>(text[result.firstMalformed]);
        throw UsageError(what + " is not UTF-8: byte " + HexByte(byte) + " at byte " +
                         std::to_string(result.firstMalformed + 1) +
                         " does not begin or continue a character (--encoding latin-1 takes the bytes as they are)");
    }
    // Cuts off the unused zero bytes at the end, which would otherwise count as text and towards
    // the length limit.
    bytes.resize(result.written);
    text = bytes;
    return result.replaced;
}

namespace {

Background ParseBackground(std::string_view text) {
    if (text == "black") return Background::Black;
    if (text == "pattern") return Background::Pattern;
    throw UsageError("unknown background \"" + std::string(text) + "\": choose black or pattern");
}

// The options that draw a TEXT and mean nothing for a sheet.
bool IsTextOption(int id) {
    // Finish refuses these with --sheet. Other options a sheet cannot take are caught elsewhere:
    // --width and --text-file in CheckBlockOptions, which also ties --align, --line-gap and
    // --max-lines to --width, and --font-file by the count of modes. A new option that is in none
    // of these places is accepted with --sheet.
    return id == FontOption || id == ColourOption || id == SpacingOption || id == AtOption || id == GridOption ||
           id == BackgroundOption || id == EncodingOption;
}

// Reads what getopt_long found into the options; `given` is every option
// seen so far.
class ArgumentReader {
public:
    // Stores one option's value, or throws at the first thing wrong with it. The value is empty
    // for options that take none.
    void Option(int id, std::string_view value) {
        // insert reports false when the id is already there. Repeating an option is thus an error
        // even with the same value, and an abbreviation counts as the same option because it has
        // the same id.
        if (!given_.insert(id).second) throw UsageError(OptionName(id) + " is given twice");
        switch (id) {
            case FontOption: options_.font = ParseFont(value, "--font"); break;
            case ColourOption: options_.colour = Parse16(value, "--colour"); break;
            case SpacingOption: options_.spacing = Parse16(value, "--spacing"); break;
            case AtOption: options_.at = ParseAt(value); break;
            case ScaleOption: options_.scale = ParseScale(value); break;
            case GridOption: options_.grid = true; break;
            case PaletteOption: options_.palette = ParsePalette(value); break;
            case BackgroundOption: options_.background = ParseBackground(value); break;
            case WidthOption: options_.block.width = ParseBlockWidth(value); break;
            case AlignOption: options_.block.align = ParseBlockAlign(value); break;
            case LineGapOption: options_.block.lineGap = ParseLineGap(value); break;
            case MaxLinesOption: options_.block.maxLines = ParseMaxLines(value); break;
            case TextFileOption:
                // An empty name, as from "--text-file=", has to stop here: an empty textFile means
                // later that there is no text file. --output and --font-file refuse it for the
                // same reason.
                if (value.empty()) throw UsageError("--text-file needs a file name (- for standard input)");
                options_.textFile = value;
                break;
            case OutputOption:
                if (value.empty()) throw UsageError("--output needs a file name");
                options_.output = value;
                break;
            case SheetOption:
                // Shares the font field with --font and --bdf. Whichever comes last overwrites it,
                // which does no harm because Finish refuses every pairing of the three.
                options_.font = ParseFont(value, "--sheet");
                options_.sheet = true;
                break;
            case BdfOption:
                options_.font = ParseFont(value, "--bdf");
                options_.bdf = true;
                break;
            case FontFileOption:
                if (value.empty()) throw UsageError("--font-file needs a file name");
                options_.fontFile = value;
                break;
            case Latin1Option: options_.latin1 = true; break;
            case EncodingOption: options_.encoding = ParseEncoding(value); break;
            case PixelSizeOption:
                // The break inside the if leaves the switch; a value out of range or not a number
                // goes on to the throw.
                if (const auto size = common::ParseDecimal(value, 1, MaxPixelSize)) {
                    options_.pixelSize = static_cast<int>(*size);
                    break;
                }
                throw UsageError("--pixel-size must be a whole number from 1 to " + std::to_string(MaxPixelSize) +
                                 ", not \"" + std::string(value) + "\"");
            // An option that is in LongOptions but has no case here ends in an error and is not
            // silently ignored. Help and version do not come this far, since Parse returns on them
            // first.
            default: throw UsageError("unknown option " + OptionName(id));
        }
    }

    // Keeps the bytes as they were typed. They cannot be decoded yet, as an --encoding may still
    // follow the TEXT.
    void Text(std::string_view text) {
        if (haveText_) throw UsageError("more than one TEXT: \"" + std::string(text) + "\" (quote a text with blanks)");
        options_.text = text;
        haveText_ = true;
    }

    // The checks that need the whole command line.
    RenderOptions Finish() {
        // Run once, after the last argument. The --bdf and --sheet branches return early, so the
        // checks on a TEXT further down apply to drawing a text alone, with the built-in fonts or
        // a font file.
        if (options_.output.empty()) throw UsageError("no --output FILE given");
        CheckBlockOptions();
        // Each contains() adds 0 or 1, so "--sheet 8 --bdf 8" makes 2 and is refused.
        const int modes = given_.contains(SheetOption) + given_.contains(BdfOption) + given_.contains(FontFileOption);
        if (modes > 1) throw UsageError("--sheet, --bdf and --font-file do not go together: choose one");
        if (given_.contains(PixelSizeOption) && !given_.contains(FontFileOption)) {
            throw UsageError("--pixel-size goes with --font-file");
        }
        if (options_.bdf) {
            if (haveText_) throw UsageError("--bdf writes the whole font and takes no TEXT");
            // A list of what is allowed, unlike the sheet's list of what is not: a new option is
            // refused with --bdf until it is added here.
            for (const int id : given_) {
                if (id != BdfOption && id != SpacingOption && id != OutputOption && id != Latin1Option) {
                    throw UsageError("--bdf takes only --latin1, --spacing and --output, not " + OptionName(id) +
                                     (id == FontOption ? " (the font is the number of --bdf)" : ""));
                }
            }
            return options_;
        }
        // With both --font and --latin1 given, the message names --font.
        if (given_.contains(FontFileOption) && (given_.contains(FontOption) || given_.contains(Latin1Option))) {
            throw UsageError(std::string(given_.contains(FontOption) ? "--font" : "--latin1") +
                             " and --font-file do not go together: the glyphs come from one of them");
        }
        if (options_.sheet) {
            if (haveText_) throw UsageError("--sheet draws the whole font and takes no TEXT");
            for (const int id : given_) {
                if (IsTextOption(id)) {
                    throw UsageError("--sheet takes only --latin1, --output, --scale and --palette, not " + OptionName(id) +
                                     (id == FontOption ? " (the sheet's number is its font)" : ""));
                }
            }
            // Asks whether --scale was given and not what the scale is, so that an explicit
            // "--scale 1" is kept for a sheet.
            if (!given_.contains(ScaleOption)) options_.scale = SheetScale;
            return options_;
        }
        if (!haveText_ && !given_.contains(TextFileOption)) throw UsageError("no TEXT given (an empty text is \"\")");
        // A TEXT from the command line is decoded here. With --text-file the file has not been
        // read yet, so its decoding and length check are left to the caller. Latin-1 text stays as
        // it is.
        if (haveText_ && options_.encoding == TextEncoding::Utf8) {
            options_.replacedCharacters = ReadTextAsUtf8(options_.text, "TEXT");
        }
        // Has to follow the decoding, because the limit counts the fonts' bytes: 200 characters of
        // two bytes each are 400 bytes as typed but 200 here, and pass. With --text-file the text
        // is still empty at this point.
        if (!options_.block.width && options_.text.size() > MaxTextLength) {
            throw UsageError("TEXT is " + std::to_string(options_.text.size()) +
                             " bytes long; a text holds at most " + std::to_string(MaxTextLength));
        }
        // The outline covers the outermost image pixels of a cell. At scale 1 those would be whole
        // canvas pixels, ink included; from scale 2 on, only part of each is covered. A sheet has
        // returned already and is not held to this.
        if (options_.grid && options_.scale < 2) throw UsageError("--grid needs --scale 2 or more");
        return options_;
    }

private:
    // The block's options go with --width, a text of its own or a file's,
    // and neither with a sheet nor a BDF file.
    void CheckBlockOptions() const {
        // Goes by what was given and not by the values, so "--line-gap 1" without --width is
        // refused although 1 is the default.
        for (const int id : {AlignOption, LineGapOption, MaxLinesOption}) {
            if (given_.contains(id) && !given_.contains(WidthOption)) throw UsageError(OptionName(id) + " goes with --width");
        }
        if (given_.contains(TextFileOption) && haveText_) {
            throw UsageError("--text-file and a TEXT do not go together: the text comes from one of them");
        }
        if (options_.sheet) {
            // --bdf needs no such test here, since its list in Finish leaves out both of these
            // options.
            for (const int id : {WidthOption, TextFileOption}) {
                if (given_.contains(id)) throw UsageError("--sheet draws the whole font and takes no " + OptionName(id));
            }
        }
    }

    // Holds the defaults until Option or Text overwrites them.
    RenderOptions options_;
    // Tells an option given with its default value from one not given, which options_ alone
    // cannot.
    std::set<int> given_;
    // A flag of its own because an empty TEXT is valid: options_.text is empty both for "" and for
    // no TEXT at all.
    bool haveText_ = false;
};

// Expects the program's name first and a null pointer last in argv. Help and version return as
// soon as they are met, so "--help --bogus" shows the help while "--bogus --help" reports the
// unknown option.
RenderCommandLine Parse(std::vector<char*>& argv) {
    ArgumentReader reader;
    // "-": every TEXT comes back in its place as option 1; ":": a missing
    // value comes back as ':', and getopt_long prints nothing itself.
    // "h": -h, the same as --help.
    constexpr char ShortOptions[] = "-:h";
    // Leaves out the closing null pointer, which getopt_long does not count: a command line
    // without arguments gives 1.
    const int argc = static_cast<int>(argv.size()) - 1;
    opterr = 0;
    optind = 0;  // glibc: start afresh, as for a new command line
    for (;;) {
        // An option that requires a value takes the next word whatever it starts with, so
        // "--spacing -1" works without "=". A TEXT that starts with "-" gets no such treatment and
        // needs "--" before it.
        const int id = getopt_long(argc, argv.data(), ShortOptions, LongOptions, nullptr);
        // Comes at the end of the arguments or at a "--"; in the second case optind is left on the
        // word after it, where the loop below goes on.
        if (id == -1) break;
        const std::string_view argument = argv[static_cast<std::size_t>(optind - 1)];
        if (id == 1) {
            reader.Text(optarg);
        } else if (id == HelpOption || id == 'h') {
            return HelpRequest{};
        } else if (id == VersionOption) {
            return VersionRequest{};
        } else if (id == ':') {
            // For a missing value optopt holds the id of the option that lacks it, as with
            // "--output" as the last word.
            throw UsageError(OptionName(optopt) + " needs a value");
        } else if (id == '?') {
            // '?' has several causes. For "--grid=1" optopt is the option's id, 256 or more; for
            // an unknown or ambiguous long option it is 0, and for an unknown short one its
            // letter.
            if (optopt >= FontOption) throw UsageError(OptionName(optopt) + " takes no value");
            throw UsageError(UnknownOptionMessage(argument));
        } else {
            // optarg is null for options without a value, such as --grid, and a string_view must
            // not be made from a null pointer.
            reader.Option(id, optarg != nullptr ? optarg : "");
        }
    }
    // After "--" every argument is a TEXT.
    for (int i = optind; i < argc; ++i) reader.Text(argv[static_cast<std::size_t>(i)]);
    // Also reached with no arguments at all, where Finish reports the missing --output.
    return reader.Finish();
}

}  // namespace

// Callers get each UsageError back as a UsageProblem and need no handler for it; other exceptions
// pass through.
RenderCommandLine ParseRenderArguments(const std::vector<std::string>& arguments) {
    // getopt_long wants a writable argv with the program's name first.
    std::vector<std::string> words{"talmirex-render"};
    // All the strings must be in place before their addresses are taken below, because growing the
    // vector later could move them and leave argv pointing at freed memory.
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The null that closes an argv by convention; Parse subtracts it when it works out argc.
    argv.push_back(nullptr);
    try {
        return Parse(argv);
    } catch (const UsageError& error) {
        return UsageProblem{error.what()};
    }
}

}  // namespace talmirex::render
