/*
 * Holds the sample screen's text as a table of positions, colours and spacings, and draws its six
 * lines with the font procedures; the prompt is kept apart from the table.
 */
#include "SampleLines.h"

#include "talmirex/font/DrawText.h"

namespace talmirex::sample {

// Line 6 ends in the double-quote character (22h): 27 bytes in all.
const std::array<SampleLine, 6> SampleLines{{
    {"TALMIREX", SampleFont::Rows24, 0, 0, 8013, 4},
    {"Font by Ostrevan - Quillant", SampleFont::Rows12, 0, 32, 7005, 2},
    {"updated nov. 1996", SampleFont::Rows8, 0, 48, 5005, 1},
    {"abcdefghijklmnopqrstuvwxyz", SampleFont::Rows16, 0, 120, 8015, 3},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", SampleFont::Rows16, 0, 160, 8015, 3},
    {"0123456789!?.,:;+-=()<>*/&\"", SampleFont::Rows16, 0, 200, 8015, 3},
}};

const SampleLine PromptLine{"Press a key...", SampleFont::Rows8, 0, 280, 12, 2};

// One call per line, in the table's order, nothing computed in between.
void DrawSampleLines() {
    // The binding must name exactly as many lines as the array holds, so adding or removing one
    // stops the build here. The font field is not read: the procedure is picked by hand in each
    // call, so changing a line's font means changing its call too.
    const auto& [headline, credit, date, lowerCase, capitals, digitsAndMarks] = SampleLines;
    DrawText24(headline.text, headline.x, headline.y, headline.colourCode, headline.spacing);
    DrawText12(credit.text, credit.x, credit.y, credit.colourCode, credit.spacing);
    DrawText8(date.text, date.x, date.y, date.colourCode, date.spacing);
    DrawText16(lowerCase.text, lowerCase.x, lowerCase.y, lowerCase.colourCode, lowerCase.spacing);
    DrawText16(capitals.text, capitals.x, capitals.y, capitals.colourCode, capitals.spacing);
    DrawText16(digitsAndMarks.text, digitsAndMarks.x, digitsAndMarks.y, digitsAndMarks.colourCode,
               digitsAndMarks.spacing);
}

}  // namespace talmirex::sample
