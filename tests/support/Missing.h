#pragma once
// A test skips only where the machine lacks something it needs (a program, a
// package, a part the build left out), never because something failed, and it
// names what is missing: "missing: NAME". The test command counts any other
// skip as a failure (run-tests.sh checks ctest's report with
// scripts/check-test-skips.sh).
//
//   if (!Installed("Xvfb")) TALMIREX_SKIP_MISSING("Xvfb") << " (Debian package xvfb)";

#include <gtest/gtest.h>

#define TALMIREX_SKIP_MISSING(name) GTEST_SKIP() << "missing: " << (name)
