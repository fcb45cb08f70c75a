#pragma once
// The text pictures of TextPicture.h, drawn inside a shared library of the
// consumer's: the program sees only this function, not the font library.

#include <string>

std::string SharedTextPictures(const char* text);
