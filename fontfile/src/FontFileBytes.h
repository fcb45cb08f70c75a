#pragma once
// A font file's bytes, read whole from its path. Only a regular file is
// read (a symlink to one is followed): a directory, a FIFO, a device or a
// socket is refused with its kind without being opened at all, so
// that a FIFO without a writer cannot hold the reader; a file that cannot
// be opened or read is refused with the system's reason (strerror). A file
// larger than MaxFontFileBytes is refused without being read.

#include <cstdint>
#include <string>
#include <vector>

namespace talmirex::fontfile {

// Throws FontFileError, whose message names the file.
std::vector<std::uint8_t> ReadFontFileBytes(const std::string& path);

}  // namespace talmirex::fontfile
