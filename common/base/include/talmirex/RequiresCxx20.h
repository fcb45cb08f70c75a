#pragma once
// Included first by every public header of talmirex: the headers use
// concepts, std::span and constant evaluation of C++20, and a translation
// unit of an older standard would otherwise fail with a screenful of errors
// that never say why. The #error says it; the missing file after it ends
// the compilation there (compilers go on past an #error).
#if !defined(__cplusplus) || __cplusplus < 202002L
#error "talmirex needs C++20: compile with -std=c++20, or link a talmirex CMake target (they require cxx_std_20)"
#include "talmirex/compilation stopped here: C++20 needed"
#endif
