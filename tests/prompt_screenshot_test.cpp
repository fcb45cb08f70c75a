// A real run of the built program: its screenshot, read back from the PNG,
// holds the prompt line pixel for pixel on black in colour 12, grey 48.

#include <gtest/gtest.h>

#include <string>

#include "support/RecordingTarget.h"
#include "support/SampleRun.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/platform/PngFile.h"

namespace talmirex {
namespace {

TEST(PromptScreenshot, ThePromptLineIsOnTheScreenWhenTheKeyWaitBegins) {
    std::string error;
    const auto image = testing::ScreenOfAHeadlessRun(error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 480);
    ASSERT_EQ(image->palette.size(), 16u);
    EXPECT_EQ(image->palette[12], (platform::Rgb8{195, 195, 195}));  // grey 48 of 63
    EXPECT_EQ(image->palette[0], (platform::Rgb8{0, 0, 0}));

    testing::RecordingTarget prompt;
    DrawTextWith(Font8, "Press a key...", 0, 280, 12, 2, prompt);
    const auto ink = prompt.InkPositions();
    ASSERT_FALSE(ink.empty());
    // The prompt's band and everything below it: its ink in 12, black around.
    for (int y = 270; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int expected = ink.count({x, y}) ? 12 : 0;
            ASSERT_EQ(image->At(x, y), expected) << "at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace talmirex
