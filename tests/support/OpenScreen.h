#pragma once
// A test fixture with the graphics screen open on the headless display, as
// the sample program has it after InitGraph, and closed again afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "talmirex/platform/Graph.h"
#include "talmirex/platform/HeadlessDisplay.h"

namespace talmirex::testing {

class OpenScreen : public ::testing::Test {
protected:
    void SetUp() override {
        graph::StartGraphicsLibrary(std::make_unique<platform::HeadlessDisplay>());
        ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriver), 0);
        std::int16_t driver = graph::VGA;
        std::int16_t mode = graph::VGAHi;
        graph::InitGraph(driver, mode, "");
        ASSERT_TRUE(graph::GraphicsOpen());
    }
    void TearDown() override { graph::CloseGraph(); }
};

}  // namespace talmirex::testing
