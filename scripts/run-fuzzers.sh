#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang++ (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each one from its seeds in
# fuzz/corpus/NAME/.
#
#   scripts/run-fuzzers.sh [--runs N] [TARGET...]     N inputs per target (default 30000), a
#                                                     fresh working corpus each time: the test command's run
#   scripts/run-fuzzers.sh --time SECONDS [TARGET...] fuzz for longer; the inputs found are kept in
#                                                     build/fuzz/corpus/NAME/ and grow from run to run
#   scripts/run-fuzzers.sh --list                     the targets
#
# A finding stops the run with exit code 1; the input that caused it is saved
# as build/fuzz/findings/NAME-crash-... (run the target on that file alone to
# see it again), to be kept as a regression case in the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=30000
seconds=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) seconds="$2"; shift 2 ;;
    --list) ls fuzz/corpus; exit 0 ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run-fuzzers.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(ls fuzz/corpus)

compiler="${TALMIREX_FUZZ_CXX:-$(command -v clang++-14 || command -v clang++ || true)}"
if [ -z "$compiler" ]; then
  echo "run-fuzzers.sh: missing: clang++ (Debian packages clang-14 libclang-rt-14-dev)" >&2
  exit 2
fi

build=build/fuzz
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$build" -j "${TALMIREX_FUZZ_JOBS:-6}" >/dev/null
mkdir -p "$build/findings"

status=0
for name in "${targets[@]}"; do
  target="$build/${name}_fuzz"
  [ -x "$target" ] || { echo "run-fuzzers.sh: no fuzz target $name" >&2; exit 2; }
  work="$build/corpus/$name"
  if [ -n "$seconds" ]; then
    limit=(-max_total_time="$seconds")
  else
    rm -rf "$work"
    limit=(-runs="$runs")
  fi
  mkdir -p "$work"
  # New inputs go to the first folder; the seeds in the tree are only read.
  if "$target" "${limit[@]}" -artifact_prefix="$build/findings/$name-" -print_final_stats=0 \
      "$work" "fuzz/corpus/$name" >"$build/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -E '^Done [0-9]+ runs' "$build/$name.log" | tail -1)"
  else
    echo "fuzz $name: FINDING (the log is $build/$name.log)"
    grep -E 'SUMMARY|Test unit written|ERROR' "$build/$name.log" | head -5
    status=1
  fi
done
exit $status
