/*
 * Gathers a named file or standard input into one string through a fixed buffer; a failed open, a
 * read error or an excess byte throws.
 */
#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace talmirex::render {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Shown(const std::string& path) { return path == "-" ? "standard input" : "\"" + path + "\""; }

}  // namespace

std::string ReadTextFile(const std::string& path, std::size_t limit) {
    // Stays empty for "-", so only a file opened here is closed, on return or throw, and stdin is
    // left open.
    std::unique_ptr<std::FILE, CloseFile> opened;
    std::FILE* file = stdin;
    if (path != "-") {
        opened.reset(std::fopen(path.c_str(), "rb"));
        if (!opened) throw TextFileError("cannot read the text file " + Shown(path) + ": " + std::strerror(errno));
        file = opened.get();
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        // With limit 255 and 250 bytes held, room is 6, and a sixth byte throws below.
        const std::size_t room = limit - text.size() + 1;  // one byte past the limit tells a longer file
        const std::size_t got = std::fread(buffer, 1, std::min(sizeof buffer, room), file);
        text.append(buffer, got);
        if (text.size() > limit) {
            throw TextFileError("the text file " + Shown(path) + " holds more than " + std::to_string(limit) +
                                " bytes" + (limit < 256 ? " (a block of lines, --width, takes more)" : ""));
        }
        if (got == 0) break;
    }
    // fread gives 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(file)) throw TextFileError("cannot read the text file " + Shown(path) + ": " + std::strerror(errno));
    return text;
}

}  // namespace talmirex::render
