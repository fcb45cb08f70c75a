#pragma once
// What the tests that run the built sample program share: its paths, its
// notice line and fresh output files. Header-only: the paths come from the
// compile definitions of each test program.

#include <filesystem>
#include <string>

namespace talmirex::testing {

inline const std::string SamplePath = TALMIREX_SAMPLE_PATH;
inline const std::string FaultSamplePath = TALMIREX_FAULT_SAMPLE_PATH;
inline const std::string NoticeLine = "TALMIREX - font by Ostrevan - Quillant\r\n";

// A file path in `folder` of the tests' output directory, with no file there.
inline std::string FreshOutputPath(const std::string& folder, const std::string& name) {
    const std::filesystem::path directory = std::filesystem::path(TALMIREX_TEST_OUTPUT_DIR) / folder;
    std::filesystem::create_directories(directory);
    const std::filesystem::path path = directory / name;
    std::filesystem::remove(path);
    return path.string();
}

}  // namespace talmirex::testing
