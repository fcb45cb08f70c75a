// The private X server of the window tests, and what they do with it: finding
// a window, asking it to close and reading its pixels through libxcb, keys
// through xdotool (XTEST), and the server's own start and end.

#include "support/XvfbSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

namespace talmirex::testing {

namespace {

using namespace std::chrono_literals;

// Safety nets only: a broken server or tool must not hang the suite.
constexpr auto ServerStartTimeout = 20s;
// This one also bounds how long FindWindow keeps searching after its first try.
constexpr auto WindowTimeout = 20s;
// A plain number of seconds, not a duration, because PressKeys writes it into a shell command for
// timeout(1).
constexpr int ToolTimeoutSeconds = 20;

// Tries the directories of PATH in order until one holds an executable of that name, with a short
// default list when PATH is unset. For "/usr/bin:/bin" (13 characters) the pieces are 0 to 8 and 9
// to 13; start then becomes 14, past the size, and the loop ends.
bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        // find() gives npos for the last directory, so the end is capped at the length of the
        // list.
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        const std::string candidate = directories.substr(start, end - start) + "/" + tool;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Wraps the text in single quotes so that the shell takes it as one literal word. A single quote
// inside closes the quoting, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// An xcb reply, freed with free() as libxcb asks.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Lets the reply type be deduced at the call. A null reply, which is how libxcb reports a failed
// request, gives an empty owner and nothing is freed.
template <typename Reply>
Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// The error must not be null, and it stays the caller's to free.
std::string Describe(const xcb_generic_error_t* error) {
    return "X error " + std::to_string(error->error_code) + " for request " + std::to_string(error->major_code);
}

// One connection to the session's display, closed at the end of its scope.
class Connection {
public:
    // xcb_connect never returns null: a failed connection is still an object, which has to be
    // asked for its error and still has to be disconnected. Callers therefore look at Problem()
    // before anything else, as a failed connection has no setup data for Setup() and Screen() to
    // read.
    explicit Connection(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {}
    ~Connection() { xcb_disconnect(connection_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Empty when connected, else what went wrong.
    std::string Problem() const {
        const int error = xcb_connection_has_error(connection_);
        return error == 0 ? std::string() : "cannot connect to the X server (xcb error " + std::to_string(error) + ")";
    }
    xcb_connection_t* get() const { return connection_; }
    const xcb_setup_t* Setup() const { return xcb_get_setup(connection_); }
    // The first screen of the display; the session starts its server with screen 0 alone. The data
    // belongs to the connection and must not be used after it closes.
    const xcb_screen_t* Screen() const { return xcb_setup_roots_iterator(Setup()).data; }

    // The 0 (only_if_exists) makes the server create a name it does not know yet, so XCB_ATOM_NONE
    // comes back just when the request itself fails.
    xcb_atom_t Atom(const char* name) const {
        const auto reply = Own(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // The property's bytes, whatever its type; empty when it is not set.
    std::string Property(xcb_window_t window, xcb_atom_t property) const {
        // The length is counted in 32-bit units, so at most 4096 bytes are read and a longer value
        // is cut there. The window may vanish between two requests; the reply is then null and the
        // property reads as empty.
        const auto reply = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr));
        if (!reply) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

private:
    xcb_connection_t* connection_;
};

// The window of the process with exactly this title that is on the screen
// (mapped, so its pixels can be read), searched from the root down; 0 when
// there is none.
xcb_window_t ShownWindow(const Connection& x, const std::string& title, pid_t pid) {
    const xcb_atom_t netName = x.Atom("_NET_WM_NAME");
    const xcb_atom_t netPid = x.Atom("_NET_WM_PID");
    // _NET_WM_PID is a 32-bit number and libxcb hands it over in this machine's byte order, so the
    // raw bytes can be compared: on a little-endian machine pid 258 is 02 01 00 00.
    const auto pidValue = static_cast<std::uint32_t>(pid);
    const std::string pidBytes(reinterpret_cast<const char*>(&pidValue), sizeof pidValue);
    // The windows still to visit, used as a stack. The server lists children from the bottom of
    // the stacking order to the top, and the last one added is taken first, so among siblings the
    // topmost is looked at first.
    std::vector<xcb_window_t> pending{x.Screen()->root};
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        // Toolkits may set the title as _NET_WM_NAME, as the older WM_NAME or as both; a match in
        // either will do.
        const bool titled = x.Property(window, netName) == title || x.Property(window, XCB_ATOM_WM_NAME) == title;
        if (titled && x.Property(window, netPid) == pidBytes) {
            const auto attributes = Own(
                xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
            // A window that matches but is not viewable yet does not end the search: its children
            // and the remaining windows are still visited, and FindWindow comes back later.
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) return window;
        }
        const auto tree = Own(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
        // The window was destroyed since its parent listed it; the rest of the tree can still be
        // searched.
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        pending.insert(pending.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    return 0;
}

// Looks through the visuals of each depth the screen offers. The result points into the
// connection's setup data: it is not freed, and it is valid as long as the connection is open.
const xcb_visualtype_t* VisualType(const xcb_screen_t* screen, xcb_visualid_t visual) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == visual) return visuals.data;
        }
    }
    return nullptr;
}

// Tells how pixels of a depth lie in memory, which the depth alone does not: pixels of depth 24
// commonly take 32 bits. The result points into the setup data, as with VisualType.
const xcb_format_t* PixmapFormat(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0; xcb_format_next(&formats)) {
        if (formats.data->depth == depth) return formats.data;
    }
    return nullptr;
}

// One colour channel of a true-colour pixel, scaled to 0..255.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // Without a set bit the loop below would never find an end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    const std::uint32_t maximum = mask >> shift;
    // Masks of other widths are stretched so that their largest value becomes 255: with mask F800h
    // and pixel 8000h the value is 16 of at most 31, and 16 * 255 / 31 gives 131.
    return static_cast<std::uint8_t>(maximum == 255 ? value : value * 255 / maximum);
}

}  // namespace

std::string XvfbSession::MissingProgram() {
    const std::pair<const char*, const char*> programs[] = {{"Xvfb", "xvfb"}, {"xdotool", "xdotool"}};
    for (const auto& [program, package] : programs) {
        if (!OnPath(program)) return std::string(program) + " (Debian package " + package + ")";
    }
    return {};
}

// Starts the server and waits for its display number. On failure problem_ is set and name_ stays
// empty, and the methods that need the display check problem_ first. The constructor does not
// throw for these failures, so the destructor still runs and ends a server that was started but
// never answered.
XvfbSession::XvfbSession(int width, int height) {
    if (const std::string missing = MissingProgram(); !missing.empty()) {
        problem_ = "not installed: " + missing;
        return;
    }
    int ready[2];
    // Both ends close on exec, so programs started by the test do not inherit them. The child
    // lifts the flag from the writing end alone, which Xvfb needs to keep.
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        problem_ = std::string("pipe2: ") + std::strerror(errno);
        return;
    }
    // Both strings are made before the fork, so that the child has no memory to allocate between
    // fork and exec.
    const std::string readyFd = std::to_string(ready[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = ::fork();
    if (server_ == 0) {
        // The server goes when the test goes, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::fcntl(ready[1], F_SETFD, 0);
        // Keeps the server's messages out of the test's output, and the test's own output streams
        // from being held open by the server.
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        // Reached when exec fails. _exit skips the exit handlers and buffered output copied from
        // the test process; the pipe closes with the child, which the parent sees as end of file.
        _exit(127);
    }
    ::close(ready[1]);
    // server_ is -1 here, which tells the destructor that there is nothing to stop.
    if (server_ < 0) {
        problem_ = std::string("fork: ") + std::strerror(errno);
        ::close(ready[0]);
        return;
    }
    // Xvfb writes its display number once it takes connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + ServerStartTimeout;
    // The number counts once its newline has come, since it may arrive in pieces: "1" followed by
    // "2\n" is display 12, not 1.
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{ready[0], POLLIN, 0};
        // The time left is tested first because poll takes a negative timeout as no timeout at
        // all.
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            problem_ = "Xvfb did not start";
            break;
        }
        char buffer[32];
        const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of file shows up here because the parent has closed its own copy of the writing end;
        // otherwise a server that died would be noticed only at the deadline.
        if (got <= 0) {
            problem_ = "Xvfb ended without giving a display number";
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ready[0]);
    if (!problem_.empty()) return;
    // atoi stops at the newline, so "99\n" becomes ":99".
    name_ = ":" + std::to_string(std::atoi(number.c_str()));
}

// Asks the server to end, which lets it remove its lock file and socket, and kills it if it has
// not gone in 10 seconds. The early return matters: kill with -1 would signal every process the
// test is allowed to signal.
XvfbSession::~XvfbSession() {
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    int status = 0;
    // WNOHANG gives 0 while the server still runs. Any other result ends the loop: the server's
    // pid once it is reaped, so no zombie is left, or -1 if there is no such child.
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
    // The order is what env(1) expects: its options, then assignments, then the program and its
    // arguments. The name "env" itself is not in the list.
    std::vector<std::string> all{"-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "DISPLAY=" + name_, program};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// The command line reaches the shell as it is, so callers must quote whatever could be split or
// expanded. Standard error is not captured and goes where the test's own goes.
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
    // The shell's exit status, 0 to 255: 127 when the command is not found, 124 when timeout(1)
    // stopped it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

unsigned long XvfbSession::FindWindow(const std::string& title, pid_t pid, std::string& error) const {
    if (!problem_.empty()) {
        error = problem_;
        return 0;
    }
    const Connection x(name_);
    // The assignment also clears whatever an earlier call left in error.
    if (error = x.Problem(); !error.empty()) return 0;
    const auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
    // Searches before looking at the clock, so there is at least one try. A connection that breaks
    // ends the wait early, with the same message as the timeout.
    do {
        if (const xcb_window_t window = ShownWindow(x, title, pid); window != 0) return window;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline && x.Problem().empty());
    error = "no window titled \"" + title + "\" of process " + std::to_string(pid) + " appeared on the screen";
    return 0;
}

std::string XvfbSession::PressKeys(unsigned long window, const std::vector<std::string>& keys) const {
    const std::string timeout = "timeout " + std::to_string(ToolTimeoutSeconds) + " ";
    std::string out;
    // --sync waits until the window really has the focus. Without it the first keys could go to
    // whatever had the focus before.
    if (Run(timeout + "xdotool windowfocus --sync " + std::to_string(window), out) != 0) {
        return "xdotool could not focus window " + std::to_string(window);
    }
    // Without --window, xdotool types through the XTEST extension: the keys
    // arrive as a real keyboard's would, at the focused window.
    std::string command = timeout + "xdotool key --delay 20";
    // The keys go into a single xdotool call, in the order given.
    for (const std::string& key : keys) command += " " + Quoted(key);
    if (Run(command, out) != 0) return "xdotool could not press the keys";
    return {};
}

// Success means that the server took the message for an existing window, not that the window has
// closed; the program decides that, and the caller has to wait for it.
std::string XvfbSession::RequestClose(unsigned long window) const {
    if (!problem_.empty()) return problem_;
    const Connection x(name_);
    if (std::string problem = x.Problem(); !problem.empty()) return problem;
    // What a window manager sends when the close button is clicked: a
    // WM_PROTOCOLS client message naming WM_DELETE_WINDOW, to the window's
    // owner (no event mask).
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    // Five 32-bit items; those not set below stay 0 from the initialiser.
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = x.Atom("WM_PROTOCOLS");
    message.data.data32[0] = x.Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The checked request waits for the server's answer. That also makes sure the message has left
    // libxcb's buffer before the connection closes at the end of this scope.
    const auto error = Own(xcb_request_check(
        x.get(), xcb_send_event_checked(x.get(), 0, static_cast<xcb_window_t>(window), XCB_EVENT_MASK_NO_EVENT,
                                        reinterpret_cast<const char*>(&message))));
    return error ? "the close request failed: " + Describe(error.get()) : std::string();
}

// Reads the window in one request, then turns the server's pixel layout into 8-bit red, green and
// blue. The picture is not touched until the checks have passed, so a failed call leaves it as it
// was.
bool XvfbSession::Capture(unsigned long window, WindowPicture& picture, std::string& error) const {
    if (!problem_.empty()) {
        error = problem_;
        return false;
    }
    const Connection x(name_);
    if (error = x.Problem(); !error.empty()) return false;
    const auto id = static_cast<xcb_window_t>(window);
    xcb_generic_error_t* failure = nullptr;
    const auto geometry = Own(xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), id), &failure));
    const auto attributes =
        Own(xcb_get_window_attributes_reply(x.get(), xcb_get_window_attributes(x.get(), id), nullptr));
    if (!geometry || !attributes) {
        error = "window " + std::to_string(window) + " is gone";
        // May be null, when the attributes were what failed; free accepts that.
        std::free(failure);
        return false;
    }
    // The visual says which bits of a pixel are which colour, the format how many bytes a pixel
    // takes and how rows are padded. Both are needed to decode the image.
    const xcb_visualtype_t* visual = VisualType(x.Screen(), attributes->visual);
    const xcb_format_t* format = PixmapFormat(x.Setup(), geometry->depth);
    if (visual == nullptr || format == nullptr ||
        (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) ||
        (format->bits_per_pixel != 24 && format->bits_per_pixel != 32)) {
        error = "the window's pixels are not 24- or 32-bit true colour (visual class " +
                (visual ? std::to_string(visual->_class) : std::string("unknown")) + ", " +
                (format ? std::to_string(format->bits_per_pixel) : std::string("unknown")) + " bits per pixel)";
        return false;
    }
    // Asks for the whole window and all its planes. The X protocol refuses this with an error when
    // the window is not viewable or reaches past the edge of the screen.
    const auto image = Own(xcb_get_image_reply(
        x.get(), xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, geometry->width, geometry->height, ~0u),
        &failure));
    if (!image) {
        error = "cannot read window " + std::to_string(window) + (failure ? ": " + Describe(failure) : std::string());
        std::free(failure);
        return false;
    }
    const std::size_t width = geometry->width;
    const std::size_t height = geometry->height;
    const std::size_t pixelBytes = format->bits_per_pixel / 8u;
    const std::size_t padBits = format->scanline_pad;
    // Rows are padded up to a multiple of scanline_pad bits. With 5 pixels of 24 bits and a pad of
    // 32, 120 bits become 128, so a row takes 16 bytes, not 15.
    const std::size_t bytesPerLine = (width * format->bits_per_pixel + padBits - 1) / padBits * padBits / 8;
    const auto* bytes = xcb_get_image_data(image.get());
    // The loops below index by these sizes, so this check keeps them within the reply.
    if (static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < bytesPerLine * height) {
        error = "short image of window " + std::to_string(window);
        return false;
    }
    const bool mostSignificantFirst = x.Setup()->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(width * height, {});
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t column = 0; column < width; ++column) {
            const std::uint8_t* at = bytes + y * bytesPerLine + column * pixelBytes;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < pixelBytes; ++i) {
                // Puts the bytes together in the server's order, not this machine's. The bytes 11
                // 22 33 44 (hex) become 11223344h when the most significant comes first, else
                // 44332211h. Bits outside the three masks, such as an unused fourth byte, are
                // dropped by Channel.
                pixel = mostSignificantFirst ? pixel << 8 | at[i] : pixel | static_cast<std::uint32_t>(at[i]) << (8 * i);
            }
            picture.pixels[y * width + column] = {Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
                                                  Channel(pixel, visual->blue_mask)};
        }
    }
    return true;
}

}  // namespace talmirex::testing
