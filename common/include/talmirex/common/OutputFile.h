#pragma once
// Writing a program's output file without harming what is already there.
//
//   "-"                     standard output
//   a regular file, or none a new file in the same folder, created
//                           exclusively under a unique name (never through a
//                           symlink), written, flushed to the disk and then
//                           renamed over FILE in one step; an existing file
//                           keeps its permissions, and is replaced only where
//                           the caller may open it for writing, as cp checks
//                           (the super-user may)
//   a symlink               the file it points at is the one replaced (a link
//                           to a process's descriptor, such as /dev/stdout,
//                           is written in place)
//   a FIFO, a device, ...   written in place, as a shell's ">" does
//   a directory             an error
//
// Nothing else is touched, and a failure leaves no temporary file behind; nor
// does a signal that ends the program while the temporary is written (SIGTERM,
// SIGINT, SIGHUP and the others sent to end a process, where the program
// leaves them at their default action or ends itself in its handler). While
// an OutputFile lives, SIGXFSZ is ignored: a file-size limit is a write error
// ("File too large"), not the silent end of the process.

#include <string>
#include <string_view>

namespace talmirex::common {

class OutputFile {
public:
    // Opens `path` for writing; on failure Failed() is true and Error() says
    // why ("cannot write PATH: ...").
    explicit OutputFile(const std::string& path);
    ~OutputFile();  // without Commit: the temporary file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Writes every byte; false (with Error set) when that fails.
    bool Write(std::string_view bytes);

    // Ends the writing: the replacement flushed and renamed into place, or
    // the file written in place closed. False (with Error set) on failure,
    // and then the temporary file is gone.
    bool Commit();

private:
    void OpenInPlace(const std::string& path, bool truncate);
    void OpenReplacement(const std::string& target);
    bool Fail(const std::string& why);
    void Discard();

    std::string path_;       // as given, for messages
    std::string target_;     // the file a replacement is renamed over
    std::string temporary_;  // the replacement while it is written; "" for none
    int remembered_ = -1;    // its number among the temporaries removed on a signal
    int fd_ = -1;
    bool ownsFd_ = true;
    std::string error_;
};

// Writes the whole of `bytes` as OutputFile does; "" on success, else the
// message.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace talmirex::common
