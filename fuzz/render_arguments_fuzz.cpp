// talmirex-render's command line: any words give options that hold
// together, help, or a usage message, and the same words give the same
// answer every time (getopt_long's state starts afresh for each parse).

#include <cstddef>
#include <cstdint>
#include <variant>

#include "FuzzArguments.h"
#include "RenderOptions.h"

namespace {

using namespace talmirex::render;
using talmirex::fuzz::Expect;

void CheckOptions(const RenderOptions& options) {
    Expect(options.font == 8 || options.font == 12 || options.font == 16 || options.font == 24);
    Expect(options.scale >= 1 && options.scale <= MaxScale);
    Expect(!options.output.empty());
    Expect(options.text.size() <= MaxTextLength);
    if (options.grid) Expect(options.scale >= 2);
    if (options.sheet) Expect(options.text.empty() && !options.grid && !options.at);
}

bool Same(const RenderCommandLine& a, const RenderCommandLine& b) {
    if (a.index() != b.index()) return false;
    if (const auto* options = std::get_if<RenderOptions>(&a)) return *options == std::get<RenderOptions>(b);
    if (const auto* problem = std::get_if<UsageProblem>(&a)) return problem->message == std::get<UsageProblem>(b).message;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto words = talmirex::fuzz::WordsOf(data, size);
    const RenderCommandLine first = ParseRenderArguments(words);
    if (const auto* options = std::get_if<RenderOptions>(&first)) CheckOptions(*options);
    if (const auto* problem = std::get_if<UsageProblem>(&first)) Expect(!problem->message.empty());
    Expect(Same(first, ParseRenderArguments(words)));
    return 0;
}
