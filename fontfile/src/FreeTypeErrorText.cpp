#include "FreeTypeErrorText.h"

namespace talmirex::fontfile {

namespace {

struct ErrorWords {
    int error;
    const char* words;
};

// fterrors.h once more, with its list macros defined: every FT_ERRORDEF of
// the list becomes one entry of the table.
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};

constexpr ErrorWords FreeTypeErrors[] =
#include FT_ERRORS_H

}  // namespace

std::string FreeTypeErrorText(FT_Error error) {
    const int base = FT_ERROR_BASE(error);
    for (const ErrorWords& entry : FreeTypeErrors) {
        if (entry.words != nullptr && entry.error == base) return entry.words;
    }
    return "FreeType error " + std::to_string(error);
}

}  // namespace talmirex::fontfile
