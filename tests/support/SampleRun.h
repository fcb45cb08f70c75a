#pragma once
// What the tests that run the built sample program share: its paths, its
// notice line and the screen of a plain run. Header-only: the paths come from
// the compile definitions of each test program.

#include <optional>
#include <string>

#include "support/RunProgram.h"
#include "support/TestFolder.h"
#include "talmirex/platform/PngFile.h"

namespace talmirex::testing {

inline const std::string SamplePath = TALMIREX_SAMPLE_PATH;
inline const std::string FaultSamplePath = TALMIREX_FAULT_SAMPLE_PATH;
inline const std::string NoticeLine = "TALMIREX - font by Ostrevan - Quillant\r\n";

// The screen of a headless run with standard input at its end, as saved at
// the key wait (in the running test's folder) and read back; nothing, with
// `error` saying why, when the run did not give one.
inline std::optional<platform::IndexedImage> ScreenOfAHeadlessRun(std::string& error) {
    const std::string shot = FreshTestFile("screen.png");
    const ProgramResult run = RunProgram(SamplePath, Args({"--headless", "--screenshot", shot}).From(Input::DevNull));
    if (!run.exited || run.exitCode != 0) {
        error = "the run failed: " + Describe(run);
        return std::nullopt;
    }
    return platform::ReadIndexedPng(shot, error);
}

}  // namespace talmirex::testing
