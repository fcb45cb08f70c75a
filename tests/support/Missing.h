#pragma once
// A test skips only where the machine lacks something it needs (a program, a
// package, a part the build left out), never because something failed, and it
// names what is missing: "missing: NAME". The test command counts any other
// skip as a failure (run-tests.sh checks ctest's report with
// scripts/check-test-skips.sh).
//
//   if (!platform::WindowDisplayBuiltIn()) TALMIREX_SKIP_MISSING("SDL2") << " (a headless build)";

#include <gtest/gtest.h>

#define TALMIREX_SKIP_MISSING(name) GTEST_SKIP() << "missing: " << (name)
