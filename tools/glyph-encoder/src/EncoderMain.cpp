// talmirex-glyph-encoder: turns one font's glyph picture file into the C++
// source of its glyph table. The build runs it for every picture file in
// font/glyphs/; the file format is described in GlyphSource.h.
//
//   talmirex-glyph-encoder --table Font12 --output Font12.cpp font/glyphs/font12.txt
//
// Exit codes: 0 written, 1 the pictures have an error (named on stderr, no
// file written), 2 bad arguments or the output cannot be written.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "talmirex/glyphsource/GlyphSource.h"

namespace {

constexpr std::string_view Usage =
    "Usage: talmirex-glyph-encoder --table NAME --output FILE PICTURES\n"
    "\n"
    "Encodes every glyph picture of the file PICTURES into its GlyphCode and\n"
    "writes the C++ source of the glyph table `const GlyphTable NAME` to FILE.\n"
    "\n"
    "  --table NAME    the table's name, e.g. Font12\n"
    "  --output FILE   the C++ source to write (replaced only when all is well)\n"
    "  --help          this text\n"
    "\n"
    "The header comment of FILE names PICTURES as given here, so run it from the\n"
    "source tree with a relative path (the build does).\n";

int UsageError(const std::string& message) {
    std::cerr << "talmirex-glyph-encoder: " << message << "\n(talmirex-glyph-encoder --help explains the arguments)\n";
    return 2;
}

bool IsIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Writes beside the target and renames, so that no half-written table is
// ever compiled.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            error = "cannot write " + path;
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        std::remove(temporary.c_str());
        error = "cannot write " + path + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string table;
    std::string output;
    std::string pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (argument == "--table" || argument == "--output") {
            if (i + 1 >= argc) return UsageError(argument + " needs a value");
            (argument == "--table" ? table : output) = argv[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            return UsageError("unknown option " + argument);
        } else if (!pictures.empty()) {
            return UsageError("one picture file only");
        } else {
            pictures = argument;
        }
    }
    if (pictures.empty()) return UsageError("no picture file given");
    if (output.empty()) return UsageError("no --output given");
    if (!IsIdentifier(table)) return UsageError("--table needs a C++ name, e.g. Font12");

    std::vector<talmirex::glyphsource::FontEntry> entries;
    try {
        entries = talmirex::glyphsource::EncodeFontFile(pictures);
    } catch (const talmirex::glyphsource::GlyphSourceError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }

    talmirex::glyphsource::TableSourceOptions options;
    options.tableName = table;
    options.sourceFile = pictures;
    options.regenerate = "talmirex-glyph-encoder --table " + table + " --output " +
                         std::filesystem::path(output).filename().string() + " " + pictures;
    std::string error;
    if (!WriteWhole(output, talmirex::glyphsource::WriteTableSource(entries, options), error)) {
        std::cerr << "talmirex-glyph-encoder: " << error << "\n";
        return 2;
    }
    return 0;
}
