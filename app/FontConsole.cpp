#include "FontConsole.h"

#include "talmirex/platform/Console.h"

namespace talmirex::sample {

namespace {
class PlatformNoticeConsole final : public NoticeConsole {
public:
    int WriteLine(std::string_view text) override { return console::WriteLine(text); }
    void Wait(unsigned milliseconds) override { console::Wait(milliseconds); }
    [[noreturn]] void EndProgram(std::uint8_t exitCode) override { console::EndProgram(exitCode); }
};
}  // namespace

NoticeConsole& ConsoleForFontModule() {
    static PlatformNoticeConsole console;
    return console;
}

}  // namespace talmirex::sample
