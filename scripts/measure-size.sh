#!/usr/bin/env bash
# Measures the code and constant data of the smallest program that draws
# text (bench/size/FourFonts.cpp: one text with each of the four fonts on an
# IndexedSurface), linked against the font library built on its own (font/)
# in the two configurations the README names:
#
#   fast tier OFF at -Os    TALMIREX_FAST_PATH=OFF, -Os
#   fast tier ON at -O2     TALMIREX_FAST_PATH=ON, -O2
#
# Each program is linked statically against libtalmirex.a (and dynamically
# against the C++ runtime), with unused sections dropped
# (-ffunction-sections -fdata-sections, --gc-sections), then stripped. The
# figure is the sum of the sections that are code or constant data (.text,
# .rodata, .data.rel.ro and the other read-only sections: `size -A`),
# without the unwind tables; `size` prints the whole.
#
#   scripts/measure-size.sh [BUILD_DIR]      (default build/size; CXX picks the compiler)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/size}
cxx=${CXX:-g++}
sections='^[.](text|rodata|data[.]rel[.]ro|init|fini|plt|plt[.]got|plt[.]sec)$'

measure() {
  local name=$1 fast=$2 opt=$3
  local dir="$out/$name"
  cmake -S font -B "$dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$opt -ffunction-sections -fdata-sections" -DTALMIREX_FAST_PATH="$fast" >/dev/null
  cmake --build "$dir" -j "${TALMIREX_SIZE_JOBS:-4}" --target talmirex_font >/dev/null
  "$cxx" -std=c++20 $opt -ffunction-sections -fdata-sections -Ifont/include -I"$dir/include" -Icodepage/include -Icommon/base/include \
    bench/size/FourFonts.cpp "$dir/libtalmirex.a" -Wl,--gc-sections -o "$dir/four-fonts"
  strip "$dir/four-fonts"
  "$dir/four-fonts" || { echo "$name: the program drew nothing" >&2; exit 1; }
  local code
  code=$(size -A "$dir/four-fonts" | awk -v re="$sections" '$1 ~ re { sum += $2 } END { print sum }')
  printf '%-24s %8d bytes of code and constant data  (%s)\n' "$name" "$code" "$(size "$dir/four-fonts" | tail -1 | awk '{print "size: text " $1 ", data " $2 ", bss " $3}')"
}

measure "fast-tier-off-Os" OFF -Os
measure "fast-tier-on-O2" ON -O2
