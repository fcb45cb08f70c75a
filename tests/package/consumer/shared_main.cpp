// The font consumer whose drawing is in its shared library (SharedPictures):
// prints "Hi!" drawn with the four fonts.

#include <cstdio>

#include "SharedPictures.h"

int main() { std::fputs(SharedTextPictures("Hi!").c_str(), stdout); }
