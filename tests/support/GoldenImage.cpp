/*
 * Checks a drawn image against an expected PNG and turns the outcome into a gtest result.
 * MatchesGoldenImage loads the expected file, then compares sizes, then pixels, and the first step
 * that fails decides the message. Each failing path tries to write the actual image to the path
 * from ActualPathFor, while a match deletes that file. ShownAs supplies the colour text used both
 * for comparing and for the message.
 */
#include "support/GoldenImage.h"

#include <filesystem>
#include <sstream>

namespace talmirex::testing {

namespace {

// "shapes/box.png" gives "shapes/box-ACTUAL.png"; the ending is .png whatever the expected file
// had.
std::string ActualPathFor(const std::string& expectedPath) {
    std::filesystem::path path(expectedPath);
    return (path.parent_path() / (path.stem().string() + "-ACTUAL.png")).string();
}

// A number past the palette gives a fixed text, so two images that both lack entry 9 still agree
// on a pixel of 9.
std::string ShownAs(const platform::IndexedImage& image, std::uint8_t value) {
    if (value >= image.palette.size()) return "(no palette entry)";
    const auto& colour = image.palette[value];
    std::ostringstream out;
    out << "rgb(" << int{colour.red} << "," << int{colour.green} << "," << int{colour.blue} << ")";
    return out.str();
}

}  // namespace

::testing::AssertionResult MatchesGoldenImage(const platform::IndexedImage& actual, const std::string& expectedPath) {
    const std::string actualPath = ActualPathFor(expectedPath);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(actualPath).parent_path(), ignored);
    std::string error;
    const auto expected = platform::ReadIndexedPng(expectedPath, error);
    if (!expected) {
        const std::string written = platform::WriteIndexedPng(actualPath, actual);
        return ::testing::AssertionFailure() << "no expected image (" << error << "); the candidate is "
                                             << actualPath << (written.empty() ? "" : " (not written: " + written + ")")
                                             << "; accept it with scripts/accept-golden-images.sh";
    }
    // Has to come before the loop, which reads both images within the actual one's bounds.
    if (expected->width != actual.width || expected->height != actual.height) {
        platform::WriteIndexedPng(actualPath, actual);
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected->width << "x" << expected->height << "; actual image: " << actualPath;
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t a = actual.At(x, y);
            const std::uint8_t e = expected->At(x, y);
            // Number and colour must both match: 4 shown as rgb(170,0,0) differs from 4 shown as
            // rgb(255,0,0), and 4 differs from 12 even where both show the same colour.
            if (a == e && ShownAs(actual, a) == ShownAs(*expected, e)) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) {
        // Clears away the image an earlier failing run left.
        std::filesystem::remove(actualPath);
        return ::testing::AssertionSuccess();
    }
    platform::WriteIndexedPng(actualPath, actual);
    return ::testing::AssertionFailure()
           << differing << " pixels differ; the first at (" << firstX << ", " << firstY << "): colour "
           << int{actual.At(firstX, firstY)} << " " << ShownAs(actual, actual.At(firstX, firstY)) << ", expected "
           << int{expected->At(firstX, firstY)} << " " << ShownAs(*expected, expected->At(firstX, firstY))
           << "; actual image: " << actualPath;
}

}  // namespace talmirex::testing
