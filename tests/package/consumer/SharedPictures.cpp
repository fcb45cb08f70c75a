/*
 * Wraps the inline TextPictures in one ordinary function; text must not be null.
 */
#include "SharedPictures.h"

#include "TextPicture.h"

std::string SharedTextPictures(const char* text) { return talmirex::packagetest::TextPictures(text); }
