// UTF-8 text to the extended fonts' bytes (Utf8.h).

#include <cstdint>
#include <span>
#include <string_view>

#include "CArguments.h"
#include "talmirex/font/Utf8.h"

using namespace talmirex::c;

// Converts UTF-8 into the caller's byte buffer and reports how far it got. The result is filled in
// even when the buffer is too small, and replaced or malformed input is only counted there,
// without changing the status.
int talmirex_font_bytes_from_utf8(const char* utf8, size_t length, unsigned char* bytes, size_t capacity,
                                  talmirex_utf8_result* result) {
    std::string_view text;
    if (const int status = BytesOf(utf8, length, text)) return status;
    if (result == nullptr || (bytes == nullptr && capacity != 0)) return TALMIREX_ERROR_NULL_POINTER;
    const std::span<std::uint8_t> buffer = bytes == nullptr ? std::span<std::uint8_t>() : std::span<std::uint8_t>(bytes, capacity);
    const talmirex::FontBytesFromUtf8Result converted = talmirex::FontBytesFromUtf8(text, buffer);
    *result = {converted.written, converted.read, converted.replaced, converted.malformed,
               converted.firstMalformed == std::string_view::npos ? TALMIREX_NO_POSITION : converted.firstMalformed};
    // Unread input means the buffer ran out: 7 bytes read of 10 gives the error, with `read`
    // telling where it stopped.
    return converted.read < text.size() ? TALMIREX_ERROR_BUFFER_TOO_SMALL : TALMIREX_OK;
}
