#include "talmirex/common/OutputFile.h"

#include "TemporaryRemoval.h"
#include "talmirex/common/OutputFileStages.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace talmirex::common {

namespace {

constexpr int MaxSymlinks = 40;                 // as the kernel allows in one path
constexpr int TemporaryNameAttempts = 100;
constexpr std::size_t MaxBaseInTemporary = 200;  // keeps the name under NAME_MAX
constexpr long ProcSuperMagic = 0x9fa0;         // procfs, home of /proc/self/fd

std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link that lives in procfs (/proc/self/fd/1, reached from /dev/stdout)
// names an open descriptor, not a path to follow.
bool IsDescriptorLink(const std::string& link) {
    struct statfs folder {};
    return ::statfs(FolderOf(link).c_str(), &folder) == 0 && folder.f_type == ProcSuperMagic;
}

// Where the symlinks at `path` lead: the last name, which may not exist yet.
struct Resolved {
    std::string path;
    bool descriptorLink = false;
    int error = 0;
};

Resolved FollowLinks(std::string path) {
    for (int hop = 0; hop <= MaxSymlinks; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) return {path, false, 0};
            return {path, false, errno};
        }
        if (!S_ISLNK(status.st_mode)) return {path, false, 0};
        if (IsDescriptorLink(path)) return {path, true, 0};
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return {path, false, errno};
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    return {path, false, ELOOP};
}

std::uint64_t RandomNumber() {
    std::uint64_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) return value;
    // Without entropy yet: still unique enough, since O_EXCL guards anyway.
    static std::uint64_t counter = 0;
    return (static_cast<std::uint64_t>(::getpid()) << 32) ^ static_cast<std::uint64_t>(std::time(nullptr)) ^
           (++counter * 0x9E3779B97F4A7C15ULL);
}

std::string Hex(std::uint64_t value) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = Digits[value & 15];
    return text;
}

// The check cp makes before it writes over a file: whoever may not open it
// for writing may not replace it either, though the folder would let them.
// Opening changes nothing in the file (no O_TRUNC).
int WritableOrReason(const std::string& path) {
    const int probe = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (probe < 0) return errno;
    ::close(probe);
    return 0;
}

bool WaitUntilWritable(int fd) {
    pollfd entry{fd, POLLOUT, 0};
    return ::poll(&entry, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

namespace detail {
StageHook& BeforeRename() {
    static StageHook hook = nullptr;
    return hook;
}
}  // namespace detail

OutputFile::OutputFile(const std::string& path) : path_(path) {
    // From here until the object goes, a file-size limit makes a write fail
    // (EFBIG) instead of ending the process.
    BeginFileSizeLimitAsError();
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        ownsFd_ = false;
        if (::fcntl(fd_, F_GETFD) < 0) Fail("standard output is closed");
        return;
    }
    if (path.empty()) {
        Fail("no file name");
        return;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            Fail(Reason(EISDIR));
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            OpenInPlace(path, false);
            return;
        }
    } else if (errno != ENOENT) {
        Fail(Reason(errno));
        return;
    }
    const Resolved resolved = FollowLinks(path);
    if (resolved.error != 0) {
        Fail(Reason(resolved.error));
    } else if (resolved.descriptorLink) {
        OpenInPlace(path, true);
    } else {
        OpenReplacement(resolved.path);
    }
}

OutputFile::~OutputFile() {
    Discard();
    EndFileSizeLimitAsError();
}

void OutputFile::OpenInPlace(const std::string& path, bool truncate) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (truncate ? O_TRUNC : 0));
    if (fd_ < 0) Fail(Reason(errno));
}

void OutputFile::OpenReplacement(const std::string& target) {
    const std::string base = BaseOf(target);
    if (base.empty() || base == "." || base == "..") {
        Fail(Reason(EISDIR));
        return;
    }
    struct stat existing {};
    const bool replacing = ::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (replacing) {
        if (const int error = WritableOrReason(target); error != 0) {
            Fail(Reason(error));
            return;
        }
    }

    const std::string prefix = FolderOf(target) + "/." + base.substr(0, MaxBaseInTemporary) + ".";
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        const std::string candidate = prefix + Hex(RandomNumber()) + ".tmp";
        // The ending signals wait until the new file is remembered, so one
        // that ends the program finds it and removes it.
        const EndingSignalsBlocked blocked;
        // O_EXCL with O_CREAT never follows a symlink, not even a dangling one.
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = candidate;
            remembered_ = RememberTemporary(candidate);
            break;
        }
        if (errno != EEXIST) {
            Fail(Reason(errno));
            return;
        }
    }
    if (fd_ < 0) {
        Fail("no unused temporary name beside it");
        return;
    }
    target_ = target;
    if (replacing) {
        // The replacement keeps the file's permissions and, where allowed,
        // its owner.
        if (::fchmod(fd_, existing.st_mode & 07777) != 0) {
            Fail(std::string("cannot keep its permissions: ") + Reason(errno));
            return;
        }
        if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
            // Only the super-user may give a file away; it stays ours.
        }
    }
}

bool OutputFile::Write(std::string_view bytes) {
    if (Failed()) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable(fd_)) continue;
        if (written <= 0) return Fail(Reason(written < 0 ? errno : EIO));
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::Commit() {
    if (Failed()) return false;
    if (temporary_.empty()) {
        if (ownsFd_ && ::close(fd_) != 0) {
            fd_ = -1;
            return Fail(Reason(errno));
        }
        fd_ = -1;
        return true;
    }
    if (::fsync(fd_) != 0) return Fail(Reason(errno));
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return Fail(Reason(errno));
    if (detail::BeforeRename() != nullptr) detail::BeforeRename()(temporary_);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(Reason(errno));
    temporary_.clear();
    ForgetTemporary(remembered_);
    remembered_ = -1;
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool OutputFile::Fail(const std::string& why) {
    if (error_.empty()) error_ = "cannot write " + (path_ == "-" ? std::string("standard output") : path_) + ": " + why;
    Discard();
    return false;
}

void OutputFile::Discard() {
    if (fd_ >= 0 && ownsFd_) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    ForgetTemporary(remembered_);
    remembered_ = -1;
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
    OutputFile file(path);
    if (file.Write(bytes)) file.Commit();
    return file.Error();
}

}  // namespace talmirex::common
