// The built program in a real window, on a private X server (Xvfb) that the
// test starts itself: the window appears with its title, shows exactly what
// the screenshot of the same run holds, scaled by the window's whole factor
// and centred on black, and ends the run the way the keyboard and the window
// say. Also which display the program picks when no window can be had.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Missing.h"
#include "support/RunProgram.h"
#include "support/SampleRun.h"
#include "support/TestFolder.h"
#include "support/XvfbSession.h"
#include "talmirex/platform/PngFile.h"
#include "talmirex/platform/SdlDisplay.h"

namespace talmirex {
namespace {

using platform::IndexedImage;
using platform::Rgb8;
using testing::Input;
using testing::ProgramResult;
using testing::RunningProgram;
using testing::WindowPicture;
using testing::XvfbSession;
using namespace std::chrono_literals;

const std::string& Sample = testing::SamplePath;
const std::string& FaultSample = testing::FaultSamplePath;
const std::string Env = "/usr/bin/env";
using testing::NoticeLine;
const std::string CtrlBreakLine = "^C\r\n";
const std::string WindowTitle = "talmirex-sample";

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// A fresh screenshot path for one test; no file there yet.
std::string ShotPath(const std::string& name) { return testing::FreshTestFile(name + ".png"); }

// One colour as 0xRRGGBB, to keep a set of them.
std::uint32_t Packed(Rgb8 colour) {
    return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
}

std::string Hex(Rgb8 colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// Where the screen lies in a window of this size when it fits at least once.
struct Placement {
    int factor = 0;
    int left = 0;
    int top = 0;
};

Placement WholeFactorPlacement(int width, int height) {
    const int factor = std::min(width / ScreenWidth, height / ScreenHeight);
    return {factor, (width - ScreenWidth * factor) / 2, (height - ScreenHeight * factor) / 2};
}

// Empty when the window shows the screenshot scaled by the whole factor that
// fits, centred, black around it; else the first difference.
std::string DifferenceFromScreenshot(const WindowPicture& window, const IndexedImage& shot) {
    const Placement place = WholeFactorPlacement(window.width, window.height);
    if (place.factor < 1) return "the window is smaller than the screen";
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const int screenX = (x - place.left) / place.factor;
            const int screenY = (y - place.top) / place.factor;
            const bool inside = x >= place.left && y >= place.top && screenX < ScreenWidth && screenY < ScreenHeight;
            const Rgb8 expected = inside ? shot.palette[shot.At(screenX, screenY)] : Rgb8{};
            if (window.At(x, y) != expected) {
                std::ostringstream difference;
                difference << "window pixel " << x << "," << y << " is " << Hex(window.At(x, y)) << ", expected "
                           << Hex(expected);
                if (inside) difference << " (screen pixel " << screenX << "," << screenY << ")";
                difference << "; window " << window.width << "x" << window.height << ", factor " << place.factor;
                return difference.str();
            }
        }
    }
    return {};
}

std::optional<IndexedImage> ReadShot(const std::string& path) {
    std::string error;
    auto image = platform::ReadIndexedPng(path, error);
    EXPECT_TRUE(image) << path << ": " << error;
    return image;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::WindowDisplayBuiltIn()) TALMIREX_SKIP_MISSING("SDL2") << " (this build has no window display)";
        if (const std::string missing = XvfbSession::MissingProgram(); !missing.empty()) {
            TALMIREX_SKIP_MISSING(missing);
        }
        StartServer(1280, 1024);
    }

    void StartServer(int width, int height) {
        program_.reset();
        x_.reset();
        x_.emplace(width, height);
        ASSERT_EQ(x_->Problem(), "");
    }

    // Starts the sample on the private display, with a screenshot at its key
    // wait, standard input held open and silent: keys can only come from the
    // window. Returns once the window is there and the key wait has begun.
    void StartInWindow(const std::string& name, const std::vector<std::string>& options = {}) {
        shot_ = ShotPath(name);
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--screenshot", shot_});
        testing::StartOptions start;
        start.args = x_->EnvArgs(Sample, args);
        start.input = Input::OpenPipe;
        program_.emplace(Env, start);
        ASSERT_TRUE(program_->WaitUntil([&] { return std::filesystem::exists(shot_); }))
            << "the key wait never began; stderr: " << program_->ErrSoFar();
        // Only now: on its way to the key wait the display may replace its
        // first window by another one with the same title.
        std::string error;
        window_ = x_->FindWindow(WindowTitle, program_->Pid(), error);
        ASSERT_NE(window_, 0u) << error << "; program: " << program_->ErrSoFar();
    }

    // Captures the window until it shows the screenshot as `check` wants it
    // (empty answer), or the safety timeout passes; the last answer.
    std::string WaitForPicture(const std::function<std::string(const WindowPicture&)>& check) {
        std::string answer = "no capture";
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            WindowPicture picture;
            std::string error;
            if (!x_->Capture(window_, picture, error)) return error;
            answer = check(picture);
            if (answer.empty()) return answer;
            std::this_thread::sleep_for(50ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return answer;
    }

    ProgramResult Finish() { return program_->Finish(); }

    std::optional<XvfbSession> x_;
    std::optional<RunningProgram> program_;
    std::string shot_;
    unsigned long window_ = 0;
};

TEST_F(Window, ShowsTheScreenshotOfTheSameRunScaledByTheLargestWholeFactorThatFits) {
    struct Case {
        const char* name;
        int screenWidth;
        int screenHeight;
        std::vector<std::string> options;
        int resizeWidth;  // 0: the window keeps its starting size
        int resizeHeight;
        int expectedWidth;
        int expectedHeight;
    };
    const std::vector<Case> cases = {
        {"scale-1", 1280, 1024, {"--scale", "1"}, 0, 0, 640, 480},
        {"scale-2", 1280, 1024, {"--scale", "2"}, 0, 0, 1280, 960},
        {"largest-factor-that-fits", 1280, 1024, {}, 0, 0, 1280, 960},
        {"largest-factor-small-desktop", 1200, 900, {}, 0, 0, 640, 480},
        {"resized-between-factors", 1280, 1024, {"--scale", "1"}, 1000, 700, 1000, 700},
        {"resized-to-factor-2-with-border", 1400, 1100, {"--scale", "1"}, 1285, 1001, 1285, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer(c.screenWidth, c.screenHeight);
        StartInWindow(c.name, c.options);
        if (c.resizeWidth != 0) {
            // Moved to the corner first, so that it stays on the screen.
            const std::string window = std::to_string(window_);
            std::string out;
            ASSERT_EQ(x_->Run("xdotool windowmove " + window + " 0 0 windowsize " + window + " " +
                                  std::to_string(c.resizeWidth) + " " + std::to_string(c.resizeHeight),
                              out),
                      0);
        }
        const auto shot = ReadShot(shot_);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->palette.size(), 16u);
        EXPECT_EQ(WaitForPicture([&](const WindowPicture& picture) -> std::string {
                      if (picture.width != c.expectedWidth || picture.height != c.expectedHeight) {
                          return "window is " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
                      }
                      return DifferenceFromScreenshot(picture, *shot);
                  }),
                  "");
        EXPECT_EQ(x_->PressKeys(window_, {"space"}), "");
        const ProgramResult result = Finish();
        EXPECT_TRUE(result.exited && result.exitCode == 0) << testing::Describe(result);
        EXPECT_EQ(result.out, NoticeLine);
        EXPECT_EQ(result.err.find("--screenshot"), std::string::npos) << "fallback line with a window: " << result.err;
    }
}

TEST_F(Window, SmallerThanTheScreenItShowsAPlainFitOfSquarePixelsInThePaletteColours) {
    StartInWindow("plain-fit", {"--scale", "1"});
    std::string out;
    ASSERT_EQ(x_->Run("xdotool windowsize " + std::to_string(window_) + " 320 200", out), 0);
    const auto shot = ReadShot(shot_);
    ASSERT_TRUE(shot);
    const std::set<std::uint32_t> palette = [&] {
        std::set<std::uint32_t> colours;
        for (const Rgb8& colour : shot->palette) colours.insert(Packed(colour));
        return colours;
    }();
    // 320 x 200 holds the screen at 200 / 480: 266 x 200, centred across.
    constexpr int Left = 27;
    constexpr int Width = 266;
    EXPECT_EQ(WaitForPicture([&](const WindowPicture& picture) -> std::string {
                  if (picture.width != 320 || picture.height != 200) return "window not resized yet";
                  bool ink = false;
                  for (int y = 0; y < picture.height; ++y) {
                      for (int x = 0; x < picture.width; ++x) {
                          const Rgb8 colour = picture.At(x, y);
                          const bool inside = x >= Left && x < Left + Width;
                          const std::string where = " at " + std::to_string(x) + "," + std::to_string(y);
                          if (!inside && colour != Rgb8{}) return "not black beside the picture" + where;
                          // Nearest neighbour: never a blend of two colours.
                          if (!palette.count(Packed(colour))) {
                              return Hex(colour) + " is no colour of the screen" + where;
                          }
                          ink = ink || colour != Rgb8{};
                      }
                  }
                  return ink ? "" : "the picture is all black";
              }),
              "");
    EXPECT_EQ(x_->PressKeys(window_, {"Return"}), "");
    const ProgramResult result = Finish();
    EXPECT_TRUE(result.exited && result.exitCode == 0) << testing::Describe(result);
}

TEST_F(Window, AnyKeyPressInTheWindowEndsTheRunWithZero) {
    const std::vector<std::vector<std::string>> presses = {
        {"x"}, {"shift+a"}, {"F5"}, {"Left"}, {"ctrl+c"}, {"Escape"}, {"Pause"}, {"KP_Enter"},
    };
    for (const auto& keys : presses) {
        SCOPED_TRACE(keys.front());
        StartInWindow("key");
        EXPECT_EQ(x_->PressKeys(window_, keys), "");
        const ProgramResult result = Finish();
        EXPECT_TRUE(result.exited && result.exitCode == 0) << testing::Describe(result);
        EXPECT_EQ(result.out, NoticeLine);
    }
}

TEST_F(Window, CtrlBreakFromTheWindowsKeyboardEndsWith255AfterTheCaretC) {
    const std::vector<std::vector<std::string>> presses = {
        {"ctrl+Pause"},
        {"ctrl+Scroll_Lock"},
        {"Control_R+Pause"},
        // Lone modifiers and locks end no wait: the Ctrl-Break after them does.
        {"Shift_L", "Control_L", "Alt_L", "Super_L", "Caps_Lock", "Num_Lock", "Scroll_Lock", "ctrl+Pause"},
    };
    for (const auto& keys : presses) {
        SCOPED_TRACE(keys.front());
        StartInWindow("ctrl-break");
        EXPECT_EQ(x_->PressKeys(window_, keys), "");
        const ProgramResult result = Finish();
        EXPECT_TRUE(result.exited && result.exitCode == 255) << testing::Describe(result);
        EXPECT_EQ(result.out, NoticeLine + CtrlBreakLine);
    }
}

TEST_F(Window, ClosingTheWindowEndsTheRunAsAKeyPressDoes) {
    StartInWindow("close");
    EXPECT_EQ(x_->RequestClose(window_), "");
    const ProgramResult result = Finish();
    EXPECT_TRUE(result.exited && result.exitCode == 0) << testing::Describe(result);
    EXPECT_EQ(result.out, NoticeLine);
}

TEST_F(Window, SigintWithTheWindowOpenIsCtrlBreak) {
    StartInWindow("sigint");
    program_->Signal(SIGINT);
    const ProgramResult result = Finish();
    EXPECT_TRUE(result.exited && result.exitCode == 255) << testing::Describe(result);
    EXPECT_EQ(result.out, NoticeLine + CtrlBreakLine);
}

// Which display the program takes where no window can be had; these need no
// X server and hold in every build.
TEST(DisplayChoice, WithoutAWindowOneLineOnStandardErrorSaysSoAndHowToSaveTheScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> env;  // for env: what to unset or set
        std::string program;
        std::vector<std::string> args;
        bool lineExpected;
    };
    const std::vector<std::string> noSession{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
    std::vector<std::string> unusable = noSession;
    unusable.push_back("DISPLAY=:not-a-display");
    const std::vector<Case> cases = {
        {"no graphical session", noSession, Sample, {}, true},
        {"a display that cannot be opened", unusable, Sample, {}, true},
        {"--headless asked for", noSession, Sample, {"--headless"}, false},
        {"registration refused: no screen, no line", noSession, FaultSample, {"--refuse-driver"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.env;
        args.push_back(c.program);
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The input ends at once: the key wait ends as after a key.
        testing::StartOptions start;
        start.args = args;
        start.input = Input::AtEnd;
        const ProgramResult result = testing::RunProgram(Env, start);
        EXPECT_TRUE(result.exited && result.exitCode == 0) << testing::Describe(result);
        EXPECT_EQ(result.out, NoticeLine);
        // The fault program adds its "dac" report; the rest is the program's.
        std::string err;
        std::istringstream lines(result.err);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("dac ", 0) != 0) err += line + "\n";
        }
        if (c.lineExpected) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find("no window"), std::string::npos) << err;
            EXPECT_NE(err.find("--screenshot"), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
    }
}

}  // namespace
}  // namespace talmirex
