#pragma once
// Golden-image comparison. An image that differs from its expected PNG is
// written beside it as NAME-ACTUAL.png, and the failure says how many pixels
// differ and where the first one is; a missing expected image makes the
// actual one a candidate (NAME-ACTUAL.png) and fails. Updating an expected
// image is a deliberate step: scripts/accept-golden-images.sh.

#include <string>

#include <gtest/gtest.h>

#include "talmirex/platform/PngFile.h"

namespace talmirex::testing {

// Compares colour numbers and the colours they show.
::testing::AssertionResult MatchesGoldenImage(const platform::IndexedImage& actual, const std::string& expectedPath);

}  // namespace talmirex::testing
