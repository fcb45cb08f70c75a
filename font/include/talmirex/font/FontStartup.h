#pragma once
// The font module's start-up: its notice line on the console, then 100 ms.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>
#include <string_view>

namespace talmirex {

inline constexpr std::string_view FontNotice = "TALMIREX - font by Ostrevan - Quillant";

// The console as the font module's start-up uses it.
class NoticeConsole {
public:
    virtual ~NoticeConsole() = default;
    // Writes the text and CR LF; 0 on success, else an I/O error number (1..255).
    virtual int WriteLine(std::string_view text) = 0;
    virtual void Wait(unsigned milliseconds) = 0;
    [[noreturn]] virtual void EndProgram(std::uint8_t exitCode) = 0;
};

// Writes the notice; a failed write ends the program with the console's I/O
// error number before anything else runs. Otherwise waits 100 ms.
void StartFontModule(NoticeConsole& console);

}  // namespace talmirex
