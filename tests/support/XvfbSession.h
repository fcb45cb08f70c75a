#pragma once
// A private X server for window tests: Xvfb on a free display number, chosen
// by the server itself, gone when the session ends. The test's own
// environment is never changed: only the commands it starts through the
// session see the display, so the rest of the suite never has a DISPLAY.
//
// Next to the server, through libxcb: finding a window by its title, asking it
// to close as a window manager does (WM_DELETE_WINDOW) and reading back what
// it shows; pressing keys in it through xdotool (XTEST), as a keyboard would.

#include <sys/types.h>

#include <string>
#include <vector>

#include "talmirex/platform/Dac.h"

namespace talmirex::testing {

// What a window shows, row by row.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<platform::Rgb8> pixels;

    const platform::Rgb8& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

class XvfbSession {
public:
    // The first program the sessions need that is not installed (Xvfb,
    // xdotool), with its Debian package in brackets; empty when all are.
    static std::string MissingProgram();

    // Starts Xvfb with one screen of the given size (24-bit colour). When
    // Xvfb or xdotool is missing or the server does not start, Problem()
    // says so and nothing else works.
    explicit XvfbSession(int width = 1280, int height = 1024);
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Empty when the server is running, else what went wrong.
    const std::string& Problem() const { return problem_; }
    // The display name, ":N".
    const std::string& Name() const { return name_; }

    // The arguments that run `program` on this display only, through env:
    // DISPLAY set to it, no Wayland session, SDL left to choose for itself.
    std::vector<std::string> EnvArgs(const std::string& program, const std::vector<std::string>& args) const;

    // Runs an X tool on this display (a shell command line); its standard
    // output in `out`, its exit status returned (-1 when it could not run).
    int Run(const std::string& commandLine, std::string& out) const;

    // The window of the process `pid` (its _NET_WM_PID) with exactly this
    // title, waiting until it is on the screen; 0 when it does not appear
    // (after a safety timeout), with `error` set. The pid keeps an earlier
    // run's window, which the server may not have destroyed yet, out.
    unsigned long FindWindow(const std::string& title, pid_t pid, std::string& error) const;

    // Gives the window the keyboard focus, then presses and releases the
    // keys, one after the other (xdotool key names, e.g. "ctrl+Pause").
    // Empty on success, else what went wrong.
    std::string PressKeys(unsigned long window, const std::vector<std::string>& keys) const;

    // Asks the window to close, as a window manager does when its close
    // button is clicked. Empty on success, else what went wrong.
    std::string RequestClose(unsigned long window) const;

    // What the window shows now. False with `error` set when it cannot be read.
    bool Capture(unsigned long window, WindowPicture& picture, std::string& error) const;

private:
    std::string problem_;
    std::string name_;
    pid_t server_ = -1;
};

}  // namespace talmirex::testing
