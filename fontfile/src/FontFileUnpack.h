#pragma once
// Compressed font files: gzip (ter-u16n.pcf.gz) and Unix compress (.pcf.Z),
// which FreeType's PCF driver would otherwise unpack as it reads, with no
// end to what a small file can unpack to. They are unpacked here instead,
// through the same FreeType streams, and refused as soon as the unpacked
// bytes pass MaxFontFileBytes; FreeType is then handed the unpacked bytes.
// A file compressed twice is refused: FreeType would unpack the inner layer
// without a limit.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace talmirex::fontfile {

// The unpacked bytes of a compressed file; nothing for one that is not
// compressed. Throws FontFileError, whose message begins with `name`.
std::optional<std::vector<std::uint8_t>> UnpackIfCompressed(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace talmirex::fontfile
