// The private X server of the window tests, and what they do with it: the
// tools on its display (xdotool, xwd), the XWD file format, and the one X
// request a window manager sends to close a window.

#include "support/XvfbSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace talmirex::testing {

namespace {

using namespace std::chrono_literals;

// Safety nets only: a broken server or tool must not hang the suite.
constexpr auto ServerStartTimeout = 20s;
constexpr int ToolTimeoutSeconds = 20;
constexpr int ProtocolTimeoutMs = 10000;

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::string candidate = directories.substr(start, end - start) + "/" + tool;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// --- XWD, as xwd writes it: a header of big-endian 32-bit fields, the window
// name, the colour map, then the pixels in the server's byte order.

std::uint32_t BigEndian32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

enum XwdField {
    HeaderSize = 0,
    FileVersion = 1,
    PixmapFormat = 2,
    PixmapWidth = 4,
    PixmapHeight = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    VisualClass = 13,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
    FieldCount = 25,
};

constexpr std::uint32_t ZPixmap = 2;
constexpr std::uint32_t TrueColor = 4;
constexpr std::uint32_t DirectColor = 5;
constexpr std::size_t XwdColourSize = 12;

std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    const std::uint32_t maximum = mask >> shift;
    return static_cast<std::uint8_t>(maximum == 255 ? value : value * 255 / maximum);
}

// --- The X protocol, just enough to send one client message.

class XConnection {
public:
    explicit XConnection(int displayNumber) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            error_ = std::string("socket: ") + std::strerror(errno);
            return;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", displayNumber);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            error_ = std::string("connect to ") + address.sun_path + ": " + std::strerror(errno);
            return;
        }
        // Connection set-up: little-endian, protocol 11.0, no authorisation
        // (the session's server has none).
        const std::array<unsigned char, 12> setup{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        std::string reply;
        if (!Send(std::string(setup.begin(), setup.end())) || !Receive(8, reply)) return;
        if (reply[0] != 1) {
            error_ = "the X server refused the connection";
            return;
        }
        const std::size_t rest = static_cast<std::size_t>(Little16(reply, 6)) * 4;
        std::string ignored;
        Receive(rest, ignored);
    }
    ~XConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    const std::string& Error() const { return error_; }

    std::uint32_t InternAtom(const std::string& name) {
        std::string request;
        const std::size_t padded = (name.size() + 3) / 4 * 4;
        request += static_cast<char>(16);  // InternAtom
        request += static_cast<char>(0);   // only if it exists: no
        Put16(request, static_cast<std::uint16_t>(2 + padded / 4));
        Put16(request, static_cast<std::uint16_t>(name.size()));
        Put16(request, 0);
        request += name;
        request.append(padded - name.size(), '\0');
        std::string reply;
        if (!Send(request) || !ReceiveReply(reply)) return 0;
        return Little32(reply, 8);
    }

    // A 32-bit-format ClientMessage to the window's owner.
    bool SendClientMessage(std::uint32_t window, std::uint32_t type, const std::array<std::uint32_t, 5>& data) {
        std::string request;
        request += static_cast<char>(25);  // SendEvent
        request += static_cast<char>(0);   // propagate: no
        Put16(request, 11);
        Put32(request, window);
        Put32(request, 0);                 // no event mask: to the window's creator
        request += static_cast<char>(33);  // ClientMessage
        request += static_cast<char>(32);  // format
        Put16(request, 0);
        Put32(request, window);
        Put32(request, type);
        for (const std::uint32_t value : data) Put32(request, value);
        if (!Send(request)) return false;
        // A round trip: an error from SendEvent arrives before this reply.
        std::string getInputFocus;
        getInputFocus += static_cast<char>(43);
        getInputFocus += static_cast<char>(0);
        Put16(getInputFocus, 1);
        std::string reply;
        return Send(getInputFocus) && ReceiveReply(reply);
    }

private:
    static void Put16(std::string& to, std::uint16_t value) {
        to += static_cast<char>(value & 0xFF);
        to += static_cast<char>(value >> 8);
    }
    static void Put32(std::string& to, std::uint32_t value) {
        Put16(to, static_cast<std::uint16_t>(value & 0xFFFF));
        Put16(to, static_cast<std::uint16_t>(value >> 16));
    }
    static std::uint16_t Little16(const std::string& bytes, std::size_t offset) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                          static_cast<unsigned char>(bytes[offset + 1]) << 8);
    }
    static std::uint32_t Little32(const std::string& bytes, std::size_t offset) {
        return static_cast<std::uint32_t>(Little16(bytes, offset)) |
               static_cast<std::uint32_t>(Little16(bytes, offset + 2)) << 16;
    }

    bool Send(const std::string& bytes) {
        if (!error_.empty()) return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                error_ = std::string("write to the X server: ") + std::strerror(errno);
                return false;
            }
            done += static_cast<std::size_t>(written);
        }
        return true;
    }

    bool Receive(std::size_t count, std::string& into) {
        into.clear();
        while (error_.empty() && into.size() < count) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, ProtocolTimeoutMs) <= 0) {
                error_ = "no answer from the X server";
                break;
            }
            char buffer[256];
            const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, count - into.size()));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                error_ = "the X server closed the connection";
                break;
            }
            into.append(buffer, static_cast<std::size_t>(got));
        }
        return error_.empty();
    }

    // One 32-byte reply (no extra data is expected); an error is an error.
    bool ReceiveReply(std::string& reply) {
        if (!Receive(32, reply)) return false;
        if (reply[0] == 0) {
            error_ = "X error " + std::to_string(static_cast<unsigned char>(reply[1])) + " for request " +
                     std::to_string(static_cast<unsigned char>(reply[10]));
            return false;
        }
        const std::size_t extra = static_cast<std::size_t>(Little32(reply, 4)) * 4;
        std::string ignored;
        return Receive(extra, ignored);
    }

    int fd_ = -1;
    std::string error_;
};

}  // namespace

bool ParseXwd(const std::string& bytes, WindowPicture& picture, std::string& error) {
    if (bytes.size() < FieldCount * 4) {
        error = "not an XWD file: " + std::to_string(bytes.size()) + " bytes";
        return false;
    }
    auto field = [&](XwdField which) { return BigEndian32(bytes, static_cast<std::size_t>(which) * 4); };
    if (field(FileVersion) != 7 || field(PixmapFormat) != ZPixmap) {
        error = "not a version 7 Z-pixmap XWD file";
        return false;
    }
    const std::uint32_t visual = field(VisualClass);
    const std::uint32_t bitsPerPixel = field(BitsPerPixel);
    if ((visual != TrueColor && visual != DirectColor) || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
        error = "unsupported XWD picture: visual class " + std::to_string(visual) + ", " +
                std::to_string(bitsPerPixel) + " bits per pixel";
        return false;
    }
    const std::size_t width = field(PixmapWidth);
    const std::size_t height = field(PixmapHeight);
    const std::size_t bytesPerLine = field(BytesPerLine);
    const std::size_t start = field(HeaderSize) + field(ColourCount) * XwdColourSize;
    const std::size_t pixelBytes = bitsPerPixel / 8;
    if (width == 0 || height == 0 || bytesPerLine < width * pixelBytes || start > bytes.size() ||
        bytes.size() - start < bytesPerLine * height) {
        error = "truncated XWD file";
        return false;
    }
    const bool mostSignificantFirst = field(ByteOrder) == 1;
    const std::uint32_t red = field(RedMask);
    const std::uint32_t green = field(GreenMask);
    const std::uint32_t blue = field(BlueMask);
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(width * height, {});
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = start + y * bytesPerLine + x * pixelBytes;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < pixelBytes; ++i) {
                const std::uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
                pixel = mostSignificantFirst ? pixel << 8 | byte : pixel | byte << (8 * i);
            }
            picture.pixels[y * width + x] = {Channel(pixel, red), Channel(pixel, green), Channel(pixel, blue)};
        }
    }
    return true;
}

std::string XvfbSession::MissingProgram() {
    const std::pair<const char*, const char*> programs[] = {{"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"xwd", "x11-apps"}};
    for (const auto& [program, package] : programs) {
        if (!OnPath(program)) return std::string(program) + " (Debian package " + package + ")";
    }
    return {};
}

XvfbSession::XvfbSession(int width, int height) {
    if (const std::string missing = MissingProgram(); !missing.empty()) {
        problem_ = "not installed: " + missing;
        return;
    }
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        problem_ = std::string("pipe2: ") + std::strerror(errno);
        return;
    }
    const std::string readyFd = std::to_string(ready[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = ::fork();
    if (server_ == 0) {
        // The server goes when the test goes, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::fcntl(ready[1], F_SETFD, 0);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(ready[1]);
    if (server_ < 0) {
        problem_ = std::string("fork: ") + std::strerror(errno);
        ::close(ready[0]);
        return;
    }
    // Xvfb writes its display number once it takes connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + ServerStartTimeout;
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{ready[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            problem_ = "Xvfb did not start";
            break;
        }
        char buffer[32];
        const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            problem_ = "Xvfb ended without giving a display number";
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ready[0]);
    if (!problem_.empty()) return;
    number_ = std::atoi(number.c_str());
    name_ = ":" + std::to_string(number_);
}

XvfbSession::~XvfbSession() {
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int status = 0;
    while (::waitpid(server_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(server_, SIGKILL);
            ::waitpid(server_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
}

std::vector<std::string> XvfbSession::EnvArgs(const std::string& program, const std::vector<std::string>& args) const {
    std::vector<std::string> all{"-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "DISPLAY=" + name_, program};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

int XvfbSession::Run(const std::string& commandLine, std::string& out) const {
    out.clear();
    if (!problem_.empty()) return -1;
    const std::string shell = "export DISPLAY=" + name_ + "; unset WAYLAND_DISPLAY; " + commandLine;
    FILE* tool = ::popen(shell.c_str(), "r");
    if (tool == nullptr) return -1;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, tool)) > 0) out.append(buffer, got);
    const int status = ::pclose(tool);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

unsigned long XvfbSession::FindWindow(const std::string& title, std::string& error) const {
    std::string out;
    const int status = Run("timeout " + std::to_string(ToolTimeoutSeconds) + " xdotool search --sync --name " +
                               Quoted("^" + title + "$"),
                           out);
    const unsigned long window = std::strtoul(out.c_str(), nullptr, 10);
    if (status != 0 || window == 0) {
        error = "no window titled \"" + title + "\" appeared (xdotool search: status " + std::to_string(status) + ")";
        return 0;
    }
    return window;
}

std::string XvfbSession::PressKeys(unsigned long window, const std::vector<std::string>& keys) const {
    const std::string timeout = "timeout " + std::to_string(ToolTimeoutSeconds) + " ";
    std::string out;
    if (Run(timeout + "xdotool windowfocus --sync " + std::to_string(window), out) != 0) {
        return "xdotool could not focus window " + std::to_string(window);
    }
    // Without --window, xdotool types through the XTEST extension: the keys
    // arrive as a real keyboard's would, at the focused window.
    std::string command = timeout + "xdotool key --delay 20";
    for (const std::string& key : keys) command += " " + Quoted(key);
    if (Run(command, out) != 0) return "xdotool could not press the keys";
    return {};
}

std::string XvfbSession::RequestClose(unsigned long window) const {
    if (!problem_.empty()) return problem_;
    XConnection connection(number_);
    const std::uint32_t protocols = connection.InternAtom("WM_PROTOCOLS");
    const std::uint32_t deleteWindow = connection.InternAtom("WM_DELETE_WINDOW");
    if (connection.Error().empty()) {
        connection.SendClientMessage(static_cast<std::uint32_t>(window), protocols, {deleteWindow, 0, 0, 0, 0});
    }
    return connection.Error();
}

bool XvfbSession::Capture(unsigned long window, WindowPicture& picture, std::string& error) const {
    std::string xwd;
    const int status =
        Run("timeout " + std::to_string(ToolTimeoutSeconds) + " xwd -silent -id " + std::to_string(window), xwd);
    if (status != 0) {
        error = "xwd could not read window " + std::to_string(window) + " (status " + std::to_string(status) + ")";
        return false;
    }
    return ParseXwd(xwd, picture, error);
}

}  // namespace talmirex::testing
