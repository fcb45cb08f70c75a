// talmirex-glyph-encoder: turns one font's glyph picture file into the C++
// source of its glyph table. The build runs it for every picture file in
// font/glyphs/; the file format is described in GlyphSource.h. It also reads
// any bitmap font file FreeType reads into such a picture file, so that a
// glyph drawn in a font editor comes back and any bitmap font becomes a
// table of ours (the rules are in talmirex/fontfile/FontFileReader.h).
//
//   talmirex-glyph-encoder --table Font12 --output Font12.cpp font/glyphs/font12.txt
//   talmirex-glyph-encoder --entries Font12Latin1Additions --output Font12Latin1Additions.h font/glyphs/font12-latin1.txt
//   talmirex-glyph-encoder --from-font ter-u16n.pcf.gz --output terminus16.txt
//
// Exit codes: 0 written, 1 the pictures have an error (named on stderr, no
// file written) or the help could not be written, 2 bad arguments, a font
// file that cannot be read (named on stderr, no file written) or the output
// cannot be written.

#include <getopt.h>

#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "talmirex/common/DecimalNumber.h"
#include "talmirex/common/LongOptionName.h"
#include "talmirex/common/OutputFile.h"
#include "talmirex/common/Version.h"
#include "FromFont.h"
#include "talmirex/glyphsource/GlyphSource.h"
#include "talmirex/glyphsource/ShownText.h"

namespace {

constexpr const char* ProgramName = "talmirex-glyph-encoder";

constexpr std::string_view Usage =
    "Usage: talmirex-glyph-encoder --table NAME --output FILE PICTURES\n"
    "       talmirex-glyph-encoder --entries NAME --output FILE PICTURES\n"
    "       talmirex-glyph-encoder --from-font FONT [--pixel-size N] --output PICTURES\n"
    "\n"
    "Encodes every glyph picture of the file PICTURES into its GlyphCode and\n"
    "writes the C++ source of the glyph table `const GlyphTable NAME` to FILE.\n"
    "With --entries, FILE is a C++ header of the entries alone, the constant\n"
    "array talmirex::detail::NAME, from which the font library assembles a table.\n"
    "With --from-font, reads the bitmap font file FONT (BDF, PCF, bitmap-only\n"
    "OpenType) and writes the pictures of its glyphs for the printable bytes\n"
    "20h to FFh (ASCII, Windows-1252's marks in 80h-9Fh, ISO 8859-1).\n"
    "\n"
    "  --table NAME      the table's name, e.g. Font12\n"
    "  --entries NAME    the entries' array name, e.g. Font12Latin1Additions\n"
    "  --derived-form    with --table: a table of the font library itself, which\n"
    "                    carries the library's derived form (its build uses it)\n"
    "  --output FILE     the file to write, - for standard output (an\n"
    "                    existing file is replaced only when all is well)\n"
    "  --from-font FONT  the font file to read pictures from\n"
    "  --pixel-size N    the strike of FONT to read, where it has several\n"
    "  --help, -h        this text\n"
    "  --version         the program's name and version\n"
    "\n"
    "The header comment of FILE names PICTURES as given here, so run it from the\n"
    "source tree with a relative path (the build does). The table NAME has\n"
    "external linkage in namespace talmirex: declare it where it is used, after\n"
    "#include \"talmirex/font/GlyphTable.h\", as\n"
    "  namespace talmirex { extern const GlyphTable NAME; }\n"
    "\n"
    "Exit codes: 0 written, 1 the pictures have an error (named on standard\n"
    "error, no file written) or the help or version could not be written, 2 bad\n"
    "arguments, a font file that cannot be read (named on standard error, no file\n"
    "written) or an output that cannot be written.\n";

struct Arguments {
    std::string table;
    bool entriesOnly = false;  // --entries: the header of the entries, not a table's source
    bool derivedForm = false;  // --derived-form: a table of the font library itself
    std::string output;
    std::string pictures;
    std::string fromFont;
    std::optional<int> pixelSize;
    bool help = false;
    bool version = false;
};

// The pixel sizes --pixel-size takes; whether the file has one is its own.
constexpr long MaxPixelSize = 1000;

int UsageError(const std::string& message) {
    std::cerr << ProgramName << ": " << talmirex::glyphsource::ShownText(message) << "\n(" << ProgramName
              << " --help explains the arguments)\n";
    return 2;
}

// Help that could not be written (a full disk, a closed pipe) is a failure.
int WriteHelp() {
    std::cout << Usage << std::flush;
    if (std::cout) return 0;
    std::cerr << ProgramName << ": cannot write the help to standard output\n";
    return 1;
}

// "talmirex-glyph-encoder (talmirex) 0.2.0", as help2man reads it.
int WriteVersion() {
    std::cout << ProgramName << " (talmirex) " << talmirex::common::ProjectVersion << "\n" << std::flush;
    if (std::cout) return 0;
    std::cerr << ProgramName << ": cannot write the version to standard output\n";
    return 1;
}

bool IsIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

enum OptionId : int {
    TableOption = 256,
    EntriesOption,
    OutputOption,
    FromFontOption,
    PixelSizeOption,
    HelpOption,
    VersionOption,
    DerivedFormOption
};

constexpr option LongOptions[] = {
    {"table", required_argument, nullptr, TableOption},
    {"entries", required_argument, nullptr, EntriesOption},
    {"output", required_argument, nullptr, OutputOption},
    {"from-font", required_argument, nullptr, FromFontOption},
    {"pixel-size", required_argument, nullptr, PixelSizeOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {"derived-form", no_argument, nullptr, DerivedFormOption},
    {nullptr, 0, nullptr, 0},
};

std::string OptionName(int id) {
    return talmirex::common::LongOptionName(LongOptions, id).value_or("an option");
}

// "" when the arguments are usable, else the usage problem.
std::string ReadArguments(int argc, char** argv, Arguments& arguments) {
    opterr = 0;
    optind = 0;
    for (;;) {
        // "-": the picture file comes back in its place as option 1; "h": -h
        // is --help.
        const int id = getopt_long(argc, argv, "-:h", LongOptions, nullptr);
        if (id == -1) break;
        const std::string argument = argv[optind - 1];
        switch (id) {
            case 1:
                if (!arguments.pictures.empty()) return "one picture file only";
                arguments.pictures = optarg;
                break;
            case TableOption:
            case EntriesOption:
                if (!arguments.table.empty()) return "one of --table and --entries, once";
                arguments.table = optarg;
                arguments.entriesOnly = id == EntriesOption;
                break;
            case OutputOption: arguments.output = optarg; break;
            case FromFontOption: arguments.fromFont = optarg; break;
            case PixelSizeOption: {
                const std::optional<long> size = talmirex::common::ParseDecimal(optarg, 1, MaxPixelSize);
                if (!size) return "--pixel-size needs a whole number from 1 to " + std::to_string(MaxPixelSize);
                arguments.pixelSize = static_cast<int>(*size);
                break;
            }
            case HelpOption:
            case 'h': arguments.help = true; return "";
            case VersionOption: arguments.version = true; return "";
            case DerivedFormOption: arguments.derivedForm = true; break;
            case ':': return OptionName(optopt) + " needs a value";
            case '?':
                if (optopt >= TableOption) return OptionName(optopt) + " takes no value";
                return "unknown option " + argument.substr(0, argument.find('='));
            default: return "unknown option " + argument;
        }
    }
    for (int i = optind; i < argc; ++i) {
        if (!arguments.pictures.empty()) return "one picture file only";
        arguments.pictures = argv[i];
    }
    if (!arguments.fromFont.empty()) {
        if (!arguments.pictures.empty()) return "--from-font writes a picture file; it reads none (" + arguments.pictures + ")";
        if (!arguments.table.empty()) return "--table and --from-font do not go together";
        if (arguments.output.empty()) return "no --output given";
        return "";
    }
    if (arguments.pixelSize) return "--pixel-size goes with --from-font";
    if (arguments.pictures.empty()) return "no picture file given";
    if (arguments.output.empty()) return "no --output given";
    if (!IsIdentifier(arguments.table)) {
        return arguments.entriesOnly ? "--entries needs a C++ name, e.g. Font12Latin1Additions"
                                     : "--table needs a C++ name, e.g. Font12";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (const std::string problem = ReadArguments(argc, argv, arguments); !problem.empty()) return UsageError(problem);
    if (arguments.help) return WriteHelp();
    if (arguments.version) return WriteVersion();
    if (!arguments.fromFont.empty()) return WritePicturesOfFont(arguments.fromFont, arguments.pixelSize, arguments.output);

    std::vector<talmirex::glyphsource::FontEntry> entries;
    try {
        entries = talmirex::glyphsource::EncodeFontFile(arguments.pictures);
    } catch (const talmirex::glyphsource::GlyphSourceError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }

    talmirex::glyphsource::TableSourceOptions options;
    options.tableName = arguments.table;
    options.derivedForm = arguments.derivedForm;
    options.sourceFile = arguments.pictures;
    options.regenerate = {ProgramName, arguments.entriesOnly ? "--entries" : "--table", arguments.table};
    if (arguments.derivedForm) options.regenerate.push_back("--derived-form");
    options.regenerate.insert(options.regenerate.end(),
                              {"--output",
                               arguments.output == "-" ? "-" : std::filesystem::path(arguments.output).filename().string(),
                               arguments.pictures});
    const std::string source = arguments.entriesOnly ? talmirex::glyphsource::WriteEntriesHeader(entries, options)
                                                     : talmirex::glyphsource::WriteTableSource(entries, options);
    const std::string error = talmirex::common::WriteWholeFile(arguments.output, source);
    if (!error.empty()) {
        std::cerr << ProgramName << ": " << talmirex::glyphsource::ShownText(error) << "\n";
        return 2;
    }
    return 0;
}
