#!/usr/bin/env bash
# Builds and runs every test (installing the Debian packages needed): the
# optimised build, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the drawing tests in the build without the
# font library's fast tier (the walk alone), the optimised build again with
# clang++ (warnings are errors there as well), the headless build without SDL2,
# the fonts drawn from 8 threads at once under ThreadSanitizer (clang; skipped,
# with a line that says what is missing, where its runtime cannot be
# installed), the fuzz
# targets for a bounded number of inputs each (skipped, with a line that says
# what is missing, where clang cannot be installed), and last
# the playground page in headless Chromium (skipped, with a line that says
# what is missing, where emscripten or Chromium cannot be installed).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup-packages.sh
require_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
for preset in default asan-ubsan fast-off clang headless; do
  echo "== $preset =="
  # ./run-sample.sh configures build/default without tests and benchmarks:
  # both come back here (the sanitizer build has no benchmarks).
  benchmarks=ON
  [ "$preset" = asan-ubsan ] || [ "$preset" = fast-off ] && benchmarks=OFF
  cmake --preset "$preset" -DTALMIREX_BUILD_TESTS=ON -DTALMIREX_BUILD_BENCHMARKS="$benchmarks" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # A skip that does not name what the machine lacks fails the run.
  ctest --preset "$preset" -j "$jobs" --output-junit "$PWD/build/$preset/ctest-junit.xml"
  scripts/check-test-skips.sh "build/$preset/ctest-junit.xml"
done

echo "== tsan =="
# The fonts from 8 threads at once under ThreadSanitizer: the preset builds
# that one test program (tests/threads/) with clang and runs it.
if offer_packages "${THREAD_TEST_PACKAGES[@]}"; then
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan --output-junit "$PWD/build/tsan/ctest-junit.xml"
  scripts/check-test-skips.sh build/tsan/ctest-junit.xml
else
  echo "SKIPPED the threads test under ThreadSanitizer: missing: ${MISSING_PACKAGES[*]}"
fi

echo "== fuzz =="
# Every fuzz target for a bounded number of inputs from its seeds.
if offer_packages "${FUZZ_PACKAGES[@]}"; then
  TALMIREX_FUZZ_JOBS="$jobs" scripts/run-fuzzers.sh
else
  echo "SKIPPED the fuzz targets: missing: ${MISSING_PACKAGES[*]}"
fi

echo "== playground =="
if offer_packages "${PLAYGROUND_PACKAGES[@]}" "${BROWSER_TEST_PACKAGES[@]}"; then
  ./run-playground.sh --build-only
  /usr/bin/python3 tests/playground/playground_browser_test.py --page build/playground \
    --render build/default/tools/talmirex-render --sample build/default/app/talmirex-sample \
    --output build/playground-test
else
  echo "SKIPPED the playground's browser tests: missing: ${MISSING_PACKAGES[*]}"
fi
