#!/usr/bin/env bash
# Reads ctest's JUnit report (ctest --output-junit FILE) and fails unless every
# test that did not run skipped because the machine lacks something it names:
# its output holds gtest's "Skipped" line followed by "missing: NAME"
# (tests/support/Missing.h), and no failure. Any other skip, such as the tests
# of a suite whose set-up failed, fails the test command. Lists what was
# skipped and why.
#
#   scripts/check-test-skips.sh JUNIT-FILE
set -euo pipefail
report=${1:?usage: check-test-skips.sh JUNIT-FILE}
[ -f "$report" ] || { echo "error: no test report $report" >&2; exit 1; }

awk '
  function finish() {
    if (name == "") return
    if (skipped) {
      if (missing != "" && !failed) {
        printf "skipped %s: %s\n", name, missing
      } else {
        printf "error: %s did not run and names nothing missing%s\n", name, failed ? " (it failed)" : "" > "/dev/stderr"
        bad++
      }
    }
    name = ""
  }
  /<testcase / {
    finish()
    name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
    skipped = ($0 ~ /status="notrun"/); missing = ""; failed = 0; afterSkipLine = 0
    next
  }
  name != "" {
    if (afterSkipLine && missing == "" && $0 ~ /^missing: ./) missing = $0
    afterSkipLine = ($0 ~ /: Skipped$/)
    if ($0 ~ /\[  FAILED  \]/) failed = 1
    if ($0 ~ /<\/testcase>/) finish()
  }
  END { finish(); exit bad > 0 }
' "$report"
