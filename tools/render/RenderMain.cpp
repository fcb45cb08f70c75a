// talmirex-render: draws a text, or a preview sheet of a whole font, into an
// indexed PNG file through the font module's drawing core, with a canvas of
// its own as the pixel target: no graphics screen is opened. Every option is
// explained by --help (RenderOptions.cpp).

#include <iostream>
#include <string>
#include <vector>

#include "RenderCanvas.h"
#include "RenderOptions.h"
#include "talmirex/platform/PngFile.h"

int main(int argc, char** argv) {
    using namespace talmirex::render;
    try {
        const RenderOptions options = ParseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::cout << HelpText;
            return 0;
        }
        const talmirex::platform::IndexedImage image = options.sheet ? RenderSheet(options) : RenderText(options);
        const std::string error = talmirex::platform::WriteIndexedPng(options.output, image);
        if (!error.empty()) {
            std::cerr << "talmirex-render: " << error << "\n";
            return 2;
        }
        return 0;
    } catch (const UsageError& error) {
        std::cerr << "talmirex-render: " << error.what() << "\n(talmirex-render --help explains every option)\n";
        return 2;
    }
}
