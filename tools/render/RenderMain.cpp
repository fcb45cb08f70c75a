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

}  // namespace

int main(int argc, char** argv) {
    using namespace talmirex::render;
    const RenderCommandLine commandLine = ParseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<HelpRequest>(commandLine)) return WriteHelp();
    if (const auto* problem = std::get_if<UsageProblem>(&commandLine)) return ReportUsageProblem(problem->message);
    const RenderOptions& options = std::get<RenderOptions>(commandLine);
    try {
        const talmirex::platform::IndexedImage image = options.sheet ? RenderSheet(options) : RenderText(options);
        const std::string error = talmirex::platform::WriteIndexedPng(options.output, image);
        if (!error.empty()) {
            std::cerr << ProgramName << ": " << error << "\n";
            return 2;
        }
        return 0;
    } catch (const UsageError& error) {
        return ReportUsageProblem(error.what());
    }
}
