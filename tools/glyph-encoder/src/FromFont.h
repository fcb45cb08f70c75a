#pragma once
// talmirex-glyph-encoder --from-font: a bitmap font file's glyphs as a
// picture file. Built with FromFont.cpp where FreeType is there (the whole
// project), with FromFontUnavailable.cpp where the font library is built on
// its own and the encoder needs nothing but C++ and POSIX.

#include <optional>
#include <string>

// Writes the pictures of `font`'s glyphs (its printable bytes, 20h to FFh) to `output`.
// The exit code: 0 written, 2 the font cannot be read (the message, naming
// the file and the glyph, on standard error) or the output not written.
int WritePicturesOfFont(const std::string& font, std::optional<int> pixelSize, const std::string& output);
