#include "FontFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FontFileLimits.h"
#include "talmirex/fontfile/FontFileReader.h"

namespace talmirex::fontfile {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& message) {
    throw FontFileError(path + ": " + message);
}

[[noreturn]] void FailWithReason(const std::string& path, const std::string& what, int error) {
    Fail(path, what + ": " + std::strerror(error));
}

// What a file that is not a regular file is, for the message; nullptr for a
// regular file.
const char* KindOfNonRegular(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `limit` + 1 bytes, so that a file that grew past the limit
// after it was looked at is still caught.
std::vector<std::uint8_t> ReadUpTo(int fd, std::size_t limit, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) FailWithReason(path, "cannot be read", errno);
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void RefuseNonRegular(const std::string& path, const struct stat& status) {
    if (const char* kind = KindOfNonRegular(status.st_mode)) {
        Fail(path, std::string("is ") + kind + ", not a font file: only a regular file is read");
    }
}

}  // namespace

std::vector<std::uint8_t> ReadFontFileBytes(const std::string& path) {
    // What the path names is looked at before it is opened, so that a device
    // or a FIFO is not even opened; the open file is looked at again, in case
    // the path changed in between. O_NONBLOCK keeps the open of a FIFO that
    // took a regular file's place from waiting for a writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) FailWithReason(path, "cannot be opened", errno);
    RefuseNonRegular(path, status);
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) FailWithReason(path, "cannot be opened", errno);
    if (::fstat(file.Get(), &status) != 0) FailWithReason(path, "cannot be read", errno);
    RefuseNonRegular(path, status);
    if (static_cast<std::uintmax_t>(status.st_size) > MaxFontFileBytes) {
        Fail(path, "is " + std::to_string(status.st_size) + " bytes, " + MoreThanAFontFileMayHave());
    }
    std::vector<std::uint8_t> bytes = ReadUpTo(file.Get(), MaxFontFileBytes, path);
    if (bytes.size() > MaxFontFileBytes) Fail(path, "is " + MoreThanAFontFileMayHave());
    return bytes;
}

}  // namespace talmirex::fontfile
