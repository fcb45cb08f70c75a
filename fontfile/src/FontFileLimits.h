#pragma once
// How messages state the size limit of a font file (MaxFontFileBytes).

#include <string>

#include "talmirex/fontfile/FontFileReader.h"

namespace talmirex::fontfile {

inline std::string MoreThanAFontFileMayHave() {
    return "more than a font file may have (" + std::to_string(MaxFontFileBytes / (1024 * 1024)) + " MiB)";
}

}  // namespace talmirex::fontfile
