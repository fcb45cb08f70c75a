// The sample program's command line: any words give options within their
// ranges, help, or a usage message, the same every time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "FuzzArguments.h"

namespace {

using namespace talmirex::sample;
using talmirex::fuzz::Expect;

// Builds the arguments as main receives them: the program's name first and a null pointer last,
// which the count leaves out. Two words make four entries and a count of 3. The pointers reach
// into the words, which must outlive the call.
CommandLineResult Parse(const std::vector<std::string>& words) {
    std::vector<const char*> argv{SampleName};
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

bool Same(const CommandLineResult& a, const CommandLineResult& b) {
    // Once the indexes match, std::get on the second result cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* options = std::get_if<talmirex::platform::Options>(&a)) {
        return *options == std::get<talmirex::platform::Options>(b);
    }
    if (const auto* problem = std::get_if<UsageError>(&a)) return problem->message == std::get<UsageError>(b).message;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto words = talmirex::fuzz::WordsOf(data, size);
    const CommandLineResult first = Parse(words);
    if (const auto* options = std::get_if<talmirex::platform::Options>(&first)) {
        // Zero is accepted beside the range 1 to 16.
        Expect(options->scale == 0 || (options->scale >= 1 && options->scale <= 16));
        if (options->screenshotPath) Expect(!options->screenshotPath->empty() && *options->screenshotPath != "-");
    }
    if (const auto* problem = std::get_if<UsageError>(&first)) Expect(!problem->message.empty());
    // The second parse gets a newly built argument array, so a difference would come from state
    // the first one left behind.
    Expect(Same(first, Parse(words)));
    return 0;
}
