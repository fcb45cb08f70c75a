#pragma once
// An indexed PNG a program wrote, read back for a test; a file that cannot
// be read fails the test and gives an empty image.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "talmirex/platform/PngFile.h"

namespace talmirex::testing {

inline platform::IndexedImage ReadBackPng(const std::filesystem::path& path) {
    std::string error;
    auto image = platform::ReadIndexedPng(path.string(), error);
    if (!image) {
        ADD_FAILURE() << error;
        return {};
    }
    return *image;
}

}  // namespace talmirex::testing
