#pragma once
// Whether a font file that FreeType could not read, or found no strike in,
// is damaged or cut short: the table directory of an OpenType/TrueType file
// (the sfnt formats, bitmap-only .otb among them) or of a PCF file lists
// where each table lies, and a table reaching past the file's end is what a
// file cut short shows. FreeType's own error for such a file is often about
// whichever table it missed first ("locations (loca) table missing"), or,
// with the bitmap tables gone, none at all: a font without strikes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace talmirex::fontfile {

// "is damaged or cut short: ..." naming the table that reaches past the end
// and where; nothing where the directory fits the file or the format has
// no directory of tables.
std::optional<std::string> DamageOf(std::span<const std::uint8_t> bytes);

}  // namespace talmirex::fontfile
