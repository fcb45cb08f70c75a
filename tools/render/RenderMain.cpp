// talmirex-render: draws a text, or a preview sheet of a whole font, into an
// indexed PNG file through the font module's drawing core, with a canvas of
// its own as the pixel target: no graphics screen is opened. Every option is
// explained by --help (RenderOptions.cpp).

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "RenderCanvas.h"
#include "RenderOptions.h"
#include "TextFile.h"
#include "talmirex/common/OutputFile.h"
#include "talmirex/common/Version.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/fontfile/BdfExport.h"
#include "talmirex/fontfile/FontFile.h"
#include "talmirex/glyphsource/ShownText.h"
#include "talmirex/platform/PngFile.h"

namespace {

constexpr const char* ProgramName = "talmirex-render";

int ReportUsageProblem(const std::string& message) {
    std::cerr << ProgramName << ": " << message << "\n(" << ProgramName << " --help explains every option)\n";
    return 2;
}

// Help that could not be written (a full disk, a closed pipe) is a failure.
int WriteHelp() {
    std::cout << talmirex::render::HelpText << std::flush;
    if (std::cout) return 0;
    std::cerr << ProgramName << ": cannot write the help to standard output\n";
    return 1;
}

// "talmirex-render (talmirex) 0.2.0", as help2man reads it.
int WriteVersion() {
    std::cout << ProgramName << " (talmirex) " << talmirex::common::ProjectVersion << "\n" << std::flush;
    if (std::cout) return 0;
    std::cerr << ProgramName << ": cannot write the version to standard output\n";
    return 1;
}

// A message that may quote a file's name: shown with its control bytes escaped.
int ReportFailure(const std::string& message) {
    std::cerr << ProgramName << ": " << talmirex::glyphsource::ShownText(message) << "\n";
    return 2;
}

// --bdf: the font as a BDF file.
int WriteBdfFont(const talmirex::render::RenderOptions& options) {
    std::string bdf;
    try {
        const std::string command = std::string(ProgramName) + " --bdf " + std::to_string(options.font) +
                                    (options.latin1 ? " --latin1" : "") + " --spacing " + std::to_string(options.spacing);
        bdf = talmirex::fontfile::WriteBdf(
            {&talmirex::render::FontTable(options.font, options.latin1), options.font, options.spacing, command});
    } catch (const talmirex::fontfile::BdfExportError& error) {
        return ReportFailure(error.what());
    }
    const std::string error = talmirex::common::WriteWholeFile(options.output, bdf);
    return error.empty() ? 0 : ReportFailure(error);
}

// --font-file: the text in the glyphs of a font file, through the library's
// checking entry point.
talmirex::platform::IndexedImage RenderWithFontFile(const talmirex::render::RenderOptions& options) {
    talmirex::fontfile::FontFileRequest request;
    request.pixelSize = options.pixelSize;
    const talmirex::fontfile::LoadedFont font = talmirex::fontfile::LoadFontFile(options.fontFile, request);
    return talmirex::render::RenderText(options, font.Table());
}

// --text-file: the file's bytes become the text, at most 255 of them but
// for a block of lines. Gives the problem, or nothing.
std::string ReadTextFileInto(talmirex::render::RenderOptions& options) {
    using namespace talmirex::render;
    if (options.textFile.empty()) return {};
    // UTF-8 takes up to 4 bytes a character: the length is checked on the
    // fonts' bytes (ReadTextFileAsEncoded).
    const std::size_t limit = options.block.width                            ? MaxBlockTextLength
                              : options.encoding == TextEncoding::Utf8 ? 4 * MaxTextLength
                                                                        : MaxTextLength;
    try {
        options.text = ReadTextFile(options.textFile, limit);
    } catch (const TextFileError& error) {
        return error.what();
    }
    return {};
}

// The text file's bytes read as --encoding says; throws UsageError for
// malformed UTF-8, or for more than 255 of the fonts' bytes outside a block.
void ReadTextFileAsEncoded(talmirex::render::RenderOptions& options) {
    using namespace talmirex::render;
    const std::string name = options.textFile == "-" ? "standard input" : options.textFile;
    if (options.encoding == TextEncoding::Utf8) options.replacedCharacters = ReadTextAsUtf8(options.text, name);
    if (!options.block.width && options.text.size() > MaxTextLength) {
        throw UsageError(name + " holds more than " + std::to_string(MaxTextLength) + " bytes (" +
                         std::to_string(options.text.size()) + " characters): a line takes at most " +
                         std::to_string(MaxTextLength) + "; a block of lines, --width, takes more");
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace talmirex::render;
    const RenderCommandLine commandLine = ParseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<HelpRequest>(commandLine)) return WriteHelp();
    if (std::holds_alternative<VersionRequest>(commandLine)) return WriteVersion();
    if (const auto* problem = std::get_if<UsageProblem>(&commandLine)) return ReportUsageProblem(problem->message);
    RenderOptions options = std::get<RenderOptions>(commandLine);
    if (options.bdf) return WriteBdfFont(options);
    if (const std::string problem = ReadTextFileInto(options); !problem.empty()) return ReportFailure(problem);
    try {
        if (!options.textFile.empty()) ReadTextFileAsEncoded(options);
    } catch (const UsageError& error) {
        return ReportUsageProblem(error.what());
    }
    if (options.replacedCharacters > 0) {
        std::cerr << ProgramName << ": warning: " << options.replacedCharacters
                  << (options.replacedCharacters == 1 ? " character of the text has" : " characters of the text have")
                  << " no byte in the fonts and " << (options.replacedCharacters == 1 ? "is" : "are")
                  << " drawn as \"?\"\n";
    }
    try {
        const talmirex::platform::IndexedImage image = options.sheet              ? RenderSheet(options)
                                                       : !options.fontFile.empty() ? RenderWithFontFile(options)
                                                                                   : RenderText(options);
        const std::string error = talmirex::platform::WriteIndexedPng(options.output, image);
        if (!error.empty()) {
            std::cerr << ProgramName << ": " << error << "\n";
            return 2;
        }
        return 0;
    } catch (const UsageError& error) {
        return ReportUsageProblem(error.what());
    } catch (const talmirex::fontfile::FontFileError& error) {
        return ReportFailure(error.what());
    }
}
