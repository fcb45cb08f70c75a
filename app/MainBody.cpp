/*
 * Runs the sample from opening the screen to exit, with one key wait between drawing and closing.
 */
#include "MainBody.h"

#include "DisplaySetup.h"
#include "SampleLines.h"
#include "talmirex/base/DacIntensity.h"
#include "talmirex/font/DrawText.h"
#include "talmirex/platform/Console.h"
#include "talmirex/platform/Graph.h"

namespace talmirex::sample {

void ProgramGreyRamp() {
    for (std::uint8_t i = 1; i <= 15; ++i) {
        const std::uint8_t grey = GreyRampIntensity(i);
        // PaletteIndex turns the colour number into its DAC register, so InitDisplay must have
        // filled it; before that all fifteen writes would go to register 0.
        SetDacRegister(PaletteIndex[i], grey, grey, grey);
    }
}

void DrawPrompt() { DrawText8(PromptLine.text, PromptLine.x, PromptLine.y, PromptLine.colourCode, PromptLine.spacing); }

void RunMainBody() {
    InitDisplay();
    ProgramGreyRamp();
    DrawSampleLines();
    DrawPrompt();
    console::ReadKey();  // any key; thrown away
    graph::CloseGraph();
    console::EndProgram(0);
}

}  // namespace talmirex::sample
