/*
 * Turns a bitmap font file into picture-file text held in memory, then hands that text to the
 * output in one call. A failure in either step prints one line on standard error and gives 2.
 */
#include "FromFont.h"

#include <iostream>

#include "talmirex/common/OutputFile.h"
#include "talmirex/fontfile/FontFileImport.h"
#include "talmirex/glyphsource/ShownText.h"

int WritePicturesOfFont(const std::string& font, std::optional<int> pixelSize, const std::string& output) {
    std::string pictures;
    try {
        talmirex::fontfile::FontFileRequest request;
        request.pixelSize = pixelSize;
        pictures = talmirex::fontfile::PictureFileOf(talmirex::fontfile::ReadFontFile(font, request));
    } catch (const talmirex::fontfile::FontFileError& error) {
        std::cerr << "talmirex-glyph-encoder: " << talmirex::glyphsource::ShownText(error.what()) << "\n";
        return 2;
    }
    // Reached only once the whole text exists, so a font that cannot be read leaves the output
    // untouched.
    const std::string error = talmirex::common::WriteWholeFile(output, pictures);
    if (!error.empty()) {
        std::cerr << "talmirex-glyph-encoder: " << talmirex::glyphsource::ShownText(error) << "\n";
        return 2;
    }
    return 0;
}
