#pragma once
// The graphics library: driver registration, opening and closing the
// 640 x 480 x 16 screen, and single pixels.
//
//   RegisterBGIdriver(image)  makes the linked-in display driver known, so
//                             InitGraph needs no driver file. Negative for an
//                             image that is not a valid driver, or when the
//                             screen is already open.
//   InitGraph(driver, mode, path)
//                             VGA / VGAHi opens the screen: cleared to colour
//                             0, default palette, DAC reset. Its only failure
//                             is running out of its 4096 bytes of working
//                             memory; then the screen stays closed and the
//                             first PutPixel or GetPixel writes the error line
//                             and ends the program with exit code 1.
//   PutPixel(x, y, colour)    colour AND 15; off the screen it is dropped
//   GetPixel(x, y)            0..15; off the screen 0, reading nothing
//   CloseGraph()              back to the text console; without an open
//                             screen it does nothing

#include "talmirex/RequiresCxx20.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "talmirex/base/ScreenPixels.h"

namespace talmirex::platform {
class Display;
}

namespace talmirex::graph {

inline constexpr std::int16_t VGA = 9;
inline constexpr std::int16_t VGAHi = 2;

inline constexpr std::int16_t grOk = 0;
inline constexpr std::int16_t grNoLoadMem = -5;
inline constexpr std::int16_t grInvalidDriver = -4;
inline constexpr std::int16_t grError = -11;

inline constexpr std::string_view NotInitializedMessage = "BGI Error: Graphics not initialized (use InitGraph)";

// The display driver image, linked into the program.
extern const unsigned char EgaVgaDriver[];

// Starts the library: no screen open, no driver registered. `display` is
// where the screen is shown once InitGraph opens it.
void StartGraphicsLibrary(std::unique_ptr<platform::Display> display);

std::int16_t RegisterBGIdriver(const void* driverImage);
void InitGraph(std::int16_t& driver, std::int16_t& mode, std::string_view path);
std::int16_t GraphResult();
void CloseGraph();
bool GraphicsOpen();

// PutPixel, GetPixel and OpenScreenPixels (the open screen's framebuffer)
// are declared in talmirex/base/ScreenPixels.h, which the text procedures
// call through as well.

// The open display, or nullptr (headless before InitGraph, or closed).
platform::Display* CurrentDisplay();

}  // namespace talmirex::graph
