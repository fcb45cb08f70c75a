// The window display: the emulated screen in an SDL2 window, and the
// window's keyboard as the key source while the window is open.
//
// The framebuffer keeps colour numbers; every redraw sends them through the
// palette registers and the DAC as they are at that moment, so a DAC write
// shows on every pixel of its register, as on the hardware. The picture goes
// through a streaming texture, scaled in the renderer's real pixels (sharp on
// HiDPI screens) by the largest whole factor that fits, nearest neighbour and
// centred on black.
//
// SIGINT stays Ctrl-Break: SDL is told to leave the signal handlers alone,
// and the key wait watches the Ctrl-Break descriptor between short waits for
// window events.

#include "talmirex/platform/SdlDisplay.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "talmirex/platform/Framebuffer.h"
#include "talmirex/platform/HeadlessDisplay.h"
#include "talmirex/platform/KeySource.h"
#include "talmirex/platform/Options.h"
#include "talmirex/platform/Vga.h"

namespace talmirex::platform {

namespace {

// The window is titled with the program's name.
const char* WindowTitle() { return CurrentOptions().programName.c_str(); }

// One wait for window events lasts this long before the Ctrl-Break
// descriptor is looked at again: short enough that a SIGINT is acted on at
// once as a person sees it.
constexpr Uint32 EventWaitMs = 20;
// While waiting, the window is also redrawn this often, for window systems
// that lose the picture without saying so.
constexpr Uint32 RedrawIntervalMs = 250;

constexpr int ScreenWidth = Framebuffer::Width;
constexpr int ScreenHeight = Framebuffer::Height;

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Where the screen goes in an output of the given size, in real pixels.
SDL_Rect PictureRect(int outputWidth, int outputHeight) {
    int width = 0;
    int height = 0;
    if (const int factor = std::min(outputWidth / ScreenWidth, outputHeight / ScreenHeight); factor >= 1) {
        width = ScreenWidth * factor;
        height = ScreenHeight * factor;
    } else if (outputWidth * ScreenHeight <= outputHeight * ScreenWidth) {
        // Smaller than the screen: a plain fit, pixels still square.
        width = outputWidth;
        height = outputWidth * ScreenHeight / ScreenWidth;
    } else {
        height = outputHeight;
        width = outputHeight * ScreenWidth / ScreenHeight;
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

bool Held(const SDL_Keysym& key, int modifiers) { return (key.mod & modifiers) != 0; }

// Ctrl+Pause, and Ctrl+ScrollLock for keyboards without a Pause key.
bool IsCtrlBreak(const SDL_Keysym& key) {
    return Held(key, KMOD_CTRL) &&
           (key.scancode == SDL_SCANCODE_PAUSE || key.scancode == SDL_SCANCODE_SCROLLLOCK || key.sym == SDLK_PAUSE);
}

// Keys that only change how other keys read: the shift keys and the locks.
// On their own they end no key wait, as a PC keyboard puts nothing in the
// key buffer for them.
bool IsModifierOnly(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_LGUI:
        case SDL_SCANCODE_RGUI:
        case SDL_SCANCODE_MODE:
        case SDL_SCANCODE_CAPSLOCK:
        case SDL_SCANCODE_NUMLOCKCLEAR:
        case SDL_SCANCODE_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

// The key's character code as the console gives it: letters with Ctrl are
// control codes (Ctrl-C is 3), Shift or Caps Lock give capitals, other
// printable keys their unshifted character; keys without one (cursor,
// function, Alt combinations) give 0.
std::uint8_t CharacterOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return '\r';
        case SDLK_ESCAPE:
            return 27;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return '\t';
        default:
            break;
    }
    if (Held(key, KMOD_ALT) || key.sym < ' ' || key.sym > '~') return 0;
    const auto character = static_cast<std::uint8_t>(key.sym);
    if (character >= 'a' && character <= 'z') {
        if (Held(key, KMOD_CTRL)) return static_cast<std::uint8_t>(character - 'a' + 1);
        if (Held(key, KMOD_SHIFT) != Held(key, KMOD_CAPS)) return static_cast<std::uint8_t>(character - 'a' + 'A');
    }
    return character;
}

Uint32 Argb(Rgb8 colour) {
    return 0xFF000000u | static_cast<Uint32>(colour.red) << 16 | static_cast<Uint32>(colour.green) << 8 | colour.blue;
}

class SdlDisplay final : public Display, public console::KeySource {
public:
    explicit SdlDisplay(int scale) : scale_(scale) {}
    // SDL itself is left running: the process is ending, and shutting its
    // video down would unload the window system's libraries under what they
    // still hold.
    ~SdlDisplay() override { Close(); }
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void Open(const Vga& vga) override;
    void Close() override;
    void Present() override {
        if (window_ != nullptr) Redraw();
    }
    console::KeySource* Keys() override { return window_ != nullptr ? this : nullptr; }

    console::KeyWaitResult WaitForKey(int ctrlBreakFd) override;

private:
    int StartingFactor() const;
    void Redraw();
    void FailedToOpen();

    int scale_ = 0;
    const Vga* vga_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

int SdlDisplay::StartingFactor() const {
    if (scale_ > 0) return scale_;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / ScreenWidth, usable.h / ScreenHeight));
}

void SdlDisplay::Open(const Vga& vga) {
    Close();
    vga_ = &vga;
    const int factor = StartingFactor();
    window_ = SDL_CreateWindow(WindowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth * factor,
                               ScreenHeight * factor, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                     ScreenHeight);
    }
    if (texture_ == nullptr) return FailedToOpen();
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    Redraw();
}

// The screen is open all the same; it is just not shown. Say so, as the
// headless display does, and let the terminal give the keys.
void SdlDisplay::FailedToOpen() {
    SayNoWindow(SDL_GetError());
    Close();
}

void SdlDisplay::Close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlDisplay::Redraw() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        // The colours the 16 colour numbers show right now.
        std::array<Uint32, 16> shown{};
        const auto colours = vga_->ShownColours();
        std::transform(colours.begin(), colours.end(), shown.begin(), Argb);
        const std::uint8_t* source = vga_->framebuffer.Data();
        for (int y = 0; y < ScreenHeight; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(pixels) + y * pitch);
            for (int x = 0; x < ScreenWidth; ++x) row[x] = shown[*source++ & 15];
        }
        SDL_UnlockTexture(texture_);
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect picture = PictureRect(width, height);
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

console::KeyWaitResult SdlDisplay::WaitForKey(int ctrlBreakFd) {
    Uint32 lastRedraw = SDL_GetTicks();
    for (;;) {
        if (ctrlBreakFd >= 0) {
            pollfd ctrlBreak{ctrlBreakFd, POLLIN, 0};
            if (::poll(&ctrlBreak, 1, 0) > 0 && (ctrlBreak.revents & POLLIN) != 0) {
                return {console::KeyWaitOutcome::CtrlBreak, 0};
            }
        }
        bool redraw = false;
        SDL_Event event;
        for (bool got = SDL_WaitEventTimeout(&event, static_cast<int>(EventWaitMs)) != 0; got;
             got = SDL_PollEvent(&event) != 0) {
            switch (event.type) {
                case SDL_KEYDOWN:
                    if (IsCtrlBreak(event.key.keysym)) return {console::KeyWaitOutcome::CtrlBreak, 0};
                    if (!IsModifierOnly(event.key.keysym)) {
                        return {console::KeyWaitOutcome::Key, CharacterOf(event.key.keysym)};
                    }
                    break;
                case SDL_QUIT:
                    // Closing the window ends the wait as a key does.
                    return {console::KeyWaitOutcome::Key, 0};
                case SDL_WINDOWEVENT:
                    switch (event.window.event) {
                        case SDL_WINDOWEVENT_CLOSE:
                            return {console::KeyWaitOutcome::Key, 0};
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SHOWN:
                        case SDL_WINDOWEVENT_RESIZED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                            redraw = true;
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    redraw = true;
                    break;
                default:
                    break;
            }
        }
        if (redraw || SDL_GetTicks() - lastRedraw >= RedrawIntervalMs) {
            Redraw();
            lastRedraw = SDL_GetTicks();
        }
    }
}

}  // namespace

std::unique_ptr<Display> StartSdlDisplay(int scale, std::string& whyNot) {
    // Only a window system a person looks at will do: SDL would otherwise
    // fall back to drivers that draw into nothing.
    std::string drivers;
    if (Set("DISPLAY")) drivers = "x11";
    if (Set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) {
        whyNot = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // The user's own SDL_VIDEODRIVER, if any, still comes first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    // SIGINT is the console's Ctrl-Break; SDL must not turn it into a quit
    // event of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_APP_NAME, WindowTitle());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "x11" && driver != "wayland") {
        whyNot = "SDL video driver " + driver + " shows no window";
        SDL_Quit();
        return nullptr;
    }
    // Keys are read as keys, never composed into text: no input method.
    SDL_StopTextInput();
    return std::make_unique<SdlDisplay>(scale);
}

}  // namespace talmirex::platform
