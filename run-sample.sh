#!/usr/bin/env bash
# Builds talmirex-sample (installing its Debian packages if needed) and runs
# it. Arguments go to the program, e.g. --headless --screenshot screen.png.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup-packages.sh
require_packages "${BUILD_PACKAGES[@]}"

cmake --preset default -DTALMIREX_BUILD_TESTS=OFF -DTALMIREX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset default --target talmirex-sample -j "$(nproc)" >/dev/null
exec build/default/app/talmirex-sample "$@"
