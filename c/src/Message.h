#pragma once
// A message into the caller's buffer: cut to fit, always ended by 00h.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "talmirex/talmirex.h"

namespace talmirex::c {

inline int CopyMessage(std::string_view message, char* buffer, std::size_t size) {
    if (size == 0) return message.empty() ? TALMIREX_OK : TALMIREX_ERROR_BUFFER_TOO_SMALL;
    const std::size_t kept = message.size() < size ? message.size() : size - 1;
    std::memcpy(buffer, message.data(), kept);
    buffer[kept] = '\0';
    return kept == message.size() ? TALMIREX_OK : TALMIREX_ERROR_BUFFER_TOO_SMALL;
}

}  // namespace talmirex::c
