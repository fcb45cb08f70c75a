// UTF-8 text to the fonts' bytes: whatever the input, FontBytesFromUtf8
// reads nothing past its end (the input lies in a buffer of exactly its
// size), writes at most one byte per input byte, counts a malformed
// sequence as replaced, and gives the same bytes when the text is taken in
// small buffers one after another as when it is taken at once.
//
// The input: the first byte gives the small buffer's size (1 to 16), the
// rest is the text.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzArguments.h"
#include "talmirex/font/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using talmirex::fuzz::Expect;
    if (size == 0) return 0;
    const std::size_t pieceSize = 1 + data[0] % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::uint8_t> whole(text.size());
    const talmirex::FontBytesFromUtf8Result once = talmirex::FontBytesFromUtf8(text, whole);
    Expect(once.read == text.size());
    Expect(once.written <= text.size());
    Expect(once.replaced >= once.malformed);
    Expect(once.replaced <= once.written);
    Expect(once.malformed == 0 ? once.firstMalformed == std::string_view::npos : once.firstMalformed < text.size());
    whole.resize(once.written);

    std::vector<std::uint8_t> pieces;
    std::size_t read = 0;
    std::size_t replaced = 0;
    while (read < text.size()) {
        std::vector<std::uint8_t> piece(pieceSize);
        const talmirex::FontBytesFromUtf8Result step = talmirex::FontBytesFromUtf8(text.substr(read), piece);
        Expect(step.written > 0 && step.written <= pieceSize && step.read > 0);
        pieces.insert(pieces.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(step.written));
        read += step.read;
        replaced += step.replaced;
    }
    Expect(pieces == whole);
    Expect(replaced == once.replaced);
    return 0;
}
