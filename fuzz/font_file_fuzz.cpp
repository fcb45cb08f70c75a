// Font files read at run time: any bytes give either a font whose table
// draws, call for call, what the cell-by-cell walk draws for every byte, or
// a FontFileError whose message names the file.
//
// The input's first byte chooses the strike: 0 none (the file's only one),
// else that pixel size; the rest is the font file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "FuzzArguments.h"
#include "support/RecordingTarget.h"
#include "support/ReferenceDraw.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/fontfile/FontFile.h"

namespace {

using namespace talmirex;
using talmirex::fuzz::Expect;

std::string EveryByte() {
    std::string text;
    for (int byte = 1; byte < 256; ++byte) text += static_cast<char>(byte);
    return text.substr(0, TextString::MaxLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fontfile::FontFileRequest request;
    if (data[0] != 0) request.pixelSize = data[0];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    try {
        const fontfile::LoadedFont font = fontfile::LoadFont(fontfile::ReadFontBytes(bytes, "font.bdf", request));
        static const std::string text = EveryByte();
        testing::RecordingTarget drawn;
        testing::RecordingTarget walked;
        DrawTextWith(font.Table(), TextString(text), 3, 40, 8015, 1, drawn);
        testing::ReferenceDraw(font.Table(), TextString(text), 3, 40, 8015, 1, walked);
        Expect(drawn.calls == walked.calls);
    } catch (const fontfile::FontFileError& error) {
        Expect(std::string_view(error.what()).find("font.bdf") != std::string_view::npos);
    }
    return 0;
}
