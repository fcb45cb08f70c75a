#!/usr/bin/env bash
# Builds the playground page (the font module compiled to WebAssembly, the
# page and its scripts) into build/playground/
# and serves that folder on 127.0.0.1, installing the Debian packages it
# needs (emscripten among them) as the other run scripts do.
#
#   ./run-playground.sh [--port N]    build, then serve on port N (default 8000)
#   ./run-playground.sh --build-only  build only
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "usage: ./run-playground.sh [--build-only | --port N]" >&2
  exit 2
}
build_only=false
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=true ;;
    --port)
      [ $# -ge 2 ] || usage
      port=$2
      shift
      ;;
    --port=*) port=${1#--port=} ;;
    -h | --help)
      sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) usage ;;
  esac
  shift
done
if ! [[ $port =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "error: --port takes a number from 1 to 65535, not \"$port\"" >&2
  exit 2
fi

source scripts/setup-packages.sh
require_packages "${BUILD_PACKAGES[@]}" "${PLAYGROUND_PACKAGES[@]}"

# Debian's emscripten finds its node modules (acorn among them) there; a node
# earlier on the PATH does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc)

# The glyph encoder and the render tool run on this machine: a native build
# first. An existing build keeps its own settings.
if [ -f build/default/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
else
  cmake --preset default -DTALMIREX_BUILD_TESTS=OFF -DTALMIREX_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build --preset default --target talmirex-glyph-encoder talmirex-render -j "$jobs" >/dev/null

# emcmake names the command it runs on standard error: shown only on failure.
if ! configured=$(emcmake cmake -S playground -B build/playground-wasm -DCMAKE_BUILD_TYPE=Release \
  -DTALMIREX_NATIVE_TOOLS="$PWD/build/default/tools" -DTALMIREX_PLAYGROUND_OUTPUT="$PWD/build/playground" 2>&1); then
  echo "$configured" >&2
  exit 1
fi
cmake --build build/playground-wasm -j "$jobs" >/dev/null
echo "The playground is built in build/playground/"

$build_only && exit 0
echo "Serving it at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/playground "$port"
