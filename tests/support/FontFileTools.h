#pragma once
// The Debian tools that turn a BDF font into other formats, run as a user
// runs them, for the font-file tests: bdftopcf (xfonts-utils) makes PCF,
// fontforge makes bitmap-only OpenType. scripts/setup-packages.sh installs
// both; a test that needs a missing one fails and says so.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace talmirex::testing {

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The bytes and then `zeros` zero bytes, gzip-compressed into `path` as
// they go: a small file can unpack to far more than the test ever holds.
void WriteGzip(const std::filesystem::path& path, const std::string& bytes, std::size_t zeros = 0);

// bdftopcf -o pcf bdf. False (and a test failure) when it fails.
bool MakePcf(const std::filesystem::path& bdf, const std::filesystem::path& pcf);

// A bitmap-only OpenType file by fontforge, with one strike per BDF file.
bool MakeOtb(const std::vector<std::filesystem::path>& bdfs, const std::filesystem::path& otb);

// The same fontforge run that saves the font as a scalable TrueType file of
// one empty glyph: a font without bitmap strikes.
bool MakeScalableFont(const std::filesystem::path& ttf);

}  // namespace talmirex::testing
