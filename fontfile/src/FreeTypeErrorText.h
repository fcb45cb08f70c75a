#pragma once
// FreeType's own words for its error codes, as its error list (fterrors.h)
// gives them: Debian's build of the library leaves FT_Error_String without
// them, so the list is made into a table here.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace talmirex::fontfile {

// "invalid argument", "unknown file format" and so on; a code outside the
// list gets its number.
std::string FreeTypeErrorText(FT_Error error);

}  // namespace talmirex::fontfile
