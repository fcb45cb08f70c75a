#pragma once
// talmirex-render --text-file: the text read from a file or standard input,
// as bytes, whole or not at all.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace talmirex::render {

// A text file that cannot be read, or holds more than the tool takes; the
// message names the file and why.
class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every byte of `path` ("-": standard input), at most `limit` of them; a
// longer file is refused after reading no more than one byte past the limit.
std::string ReadTextFile(const std::string& path, std::size_t limit);

}  // namespace talmirex::render
