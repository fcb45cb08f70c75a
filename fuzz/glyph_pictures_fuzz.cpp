// The glyph picture parser and encoder: any file gives either glyph codes
// whose runs cover their cells exactly, or one line of printable message
// that names the file.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "FuzzArguments.h"
#include "talmirex/glyphsource/GlyphSource.h"

namespace {

using namespace talmirex::glyphsource;
using talmirex::fuzz::Expect;

// A code of our tables: header 'A' + value for width, top and bottom, a
// start state, then runs of 1 to 159 pixels covering the cell exactly; a
// longer stretch goes on after a run of no pixels (60h) that follows a full
// run (FFh). A glyph without ink is one blank pixel, as the fonts' own are.
void CheckCode(const std::string& code) {
    Expect(code.size() >= 5 && code.size() <= 255);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(code[i]); };
    Expect(byte(0) >= 'A' && byte(1) >= 'A' && byte(2) >= byte(1));
    Expect(code[3] == '0' || code[3] == '1');
    if (code.size() == 5 && code.substr(3) == "0a") return;
    const long cells = static_cast<long>(byte(0) - 'A' + 1) * (byte(2) - byte(1) + 1);
    long covered = 0;
    for (std::size_t i = 4; i < code.size(); ++i) {
        if (byte(i) == 0x60) {
            Expect(byte(i - 1) == 0xFF && i + 1 < code.size() && byte(i + 1) > 0x60);
            continue;
        }
        Expect(byte(i) > 0x60);
        covered += byte(i) - 0x60;
    }
    Expect(covered == cells);
}

void CheckMessage(std::string_view message) {
    Expect(message.starts_with("pictures.txt"));
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        Expect(byte >= 0x20 && byte != 0x7F);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::map<std::uint8_t, std::string> codes;
        for (const FontEntry& entry : EncodeFont(text, "pictures.txt")) {
            Expect(codes.emplace(entry.character, entry.code).second);
            switch (entry.kind) {
                case EntryKind::Picture: CheckCode(entry.code); break;
                // The default code draws one pixel in a larger cell, by design.
                case EntryKind::Default: Expect(entry.code == DefaultCode); break;
                case EntryKind::Same:
                    Expect(codes.contains(entry.sameAs) && codes[entry.sameAs] == entry.code);
                    break;
            }
        }
    } catch (const GlyphSourceError& error) {
        CheckMessage(error.what());
    }
    return 0;
}
