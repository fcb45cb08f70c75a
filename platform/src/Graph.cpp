/*
 * Keeps the graphics library's single state and gates access to the emulated screen through it. A
 * driver image has to be registered before InitGraph will open the screen, and a refusal leaves a
 * code for GraphResult to hand out. Pixel calls go straight to the VGA framebuffer, and end the
 * program while the screen is closed.
 */
#include "talmirex/platform/Graph.h"

#include <cstring>
#include <utility>

#include "talmirex/platform/Console.h"
#include "talmirex/platform/Display.h"
#include "talmirex/platform/GraphLimits.h"
#include "talmirex/platform/Vga.h"

namespace talmirex::graph {

// Our own stand-in for the display driver image: a signature the library
// recognises, as a real driver image carries a header the library checks.
const unsigned char EgaVgaDriver[] = "TALMIREX-VGA-DRIVER 640x480x16 v1\x1A";

namespace {

constexpr std::size_t InitGraphWorkingMemory = 4096;

struct LibraryState {
    std::unique_ptr<platform::Display> display;
    bool driverRegistered = false;
    bool screenOpen = false;
    detail::Limits limits;
    std::int16_t result = grOk;
};

// Constant-initialised, so the pixel path reads it without a guard.
constinit LibraryState libraryState;

LibraryState& State() { return libraryState; }

bool IsDriverImage(const void* image) {
    return image != nullptr && std::memcmp(image, EgaVgaDriver, sizeof EgaVgaDriver) == 0;
}

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void GraphicsNotInitialized() {
    console::WriteLine(NotInitializedMessage);
    console::EndProgram(1);
}

}  // namespace

// Takes ownership of the display, which may be null; the limits keep their values across a
// restart.
void StartGraphicsLibrary(std::unique_ptr<platform::Display> display) {
    LibraryState& state = State();
    state.display = std::move(display);
    state.driverRegistered = false;
    state.screenOpen = false;
    state.result = grOk;
}

// Success returns VGA and leaves the stored result alone, so an earlier error code stays until
// GraphResult reads it.
std::int16_t RegisterBGIdriver(const void* driverImage) {
    LibraryState& state = State();
    if (state.screenOpen) return state.result = grError;
    if (state.limits.refuseRegistration || !IsDriverImage(driverImage)) return state.result = grInvalidDriver;
    state.driverRegistered = true;
    return VGA;
}

void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view /*path: drivers are linked in*/) {
    LibraryState& state = State();
    // Checked before the driver, so 4095 bytes gives grNoLoadMem even when nothing is registered;
    // 4096 is enough.
    if (state.limits.workingMemory < InitGraphWorkingMemory) {
        state.result = grNoLoadMem;
        driver = grNoLoadMem;
        return;
    }
    // A refusal overwrites the caller's driver with the error code, so it must be set to VGA again
    // before a retry.
    if (!state.driverRegistered || driver != VGA || mode != VGAHi) {
        state.result = grInvalidDriver;
        driver = grInvalidDriver;
        return;
    }
    // The mode is set before Open, because a display may draw the screen as soon as it opens.
    platform::TheVga().SetGraphicsMode();
    state.screenOpen = true;
    state.result = grOk;
    if (state.display) state.display->Open(platform::TheVga());
}

// Reading clears the code: a second call in a row returns grOk.
std::int16_t GraphResult() {
    LibraryState& state = State();
    return std::exchange(state.result, grOk);
}

void CloseGraph() {
    LibraryState& state = State();
    // Closing twice is harmless, and the registration survives, so InitGraph can reopen the
    // screen.
    if (!state.screenOpen) return;
    state.screenOpen = false;
    if (state.display) state.display->Close();
}

bool GraphicsOpen() { return State().screenOpen; }

std::uint8_t* OpenScreenPixels() { return State().screenOpen ? platform::TheVga().framebuffer.Data() : nullptr; }

void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
    if (!State().screenOpen) [[unlikely]] GraphicsNotInitialized();
    platform::TheVga().framebuffer.Put(x, y, colour);
}

std::uint16_t GetPixel(std::int16_t x, std::int16_t y) {
    if (!State().screenOpen) [[unlikely]] GraphicsNotInitialized();
    return platform::TheVga().framebuffer.Get(x, y);
}

platform::Display* CurrentDisplay() {
    LibraryState& state = State();
    return state.screenOpen ? state.display.get() : nullptr;
}

detail::Limits& detail::LibraryLimits() { return State().limits; }

}  // namespace talmirex::graph
