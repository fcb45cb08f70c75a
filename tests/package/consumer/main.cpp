// A program that uses the font library alone: prints "Hi!" drawn with the
// four fonts (TextPicture.h).

#include <cstdio>

#include "TextPicture.h"

int main() { std::fputs(talmirex::packagetest::TextPictures("Hi!").c_str(), stdout); }
