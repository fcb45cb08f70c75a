/*
 * Takes the place of the font reader in a build without FreeType: the call names the font on
 * standard error and returns 2.
 */
#include "FromFont.h"

#include <iostream>

#include "talmirex/glyphsource/ShownText.h"

int WritePicturesOfFont(const std::string& font, std::optional<int> /*pixelSize*/, const std::string& /*output*/) {
    std::cerr << "talmirex-glyph-encoder: cannot read " << talmirex::glyphsource::ShownText(font)
              << ": this encoder was built without FreeType and reads no font files (the whole talmirex "
                 "project builds one that does)\n";
    return 2;
}
