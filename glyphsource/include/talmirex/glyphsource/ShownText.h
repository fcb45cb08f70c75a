#pragma once
// Bytes from outside (a picture file's lines, a file name) as messages and
// comments show them: printable ASCII and valid UTF-8 characters as they
// are, a backslash doubled, every other byte (controls, NUL, bytes that are
// no UTF-8) as \xNN. The result is one line of printable text.

#include "talmirex/RequiresCxx20.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace talmirex::glyphsource {

std::string ShownText(std::string_view bytes);

// The length of the character starting at bytes[0]: that of its valid UTF-8
// sequence, else 1.
std::size_t CharacterLength(std::string_view bytes);

}  // namespace talmirex::glyphsource
