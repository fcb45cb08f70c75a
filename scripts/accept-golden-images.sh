#!/usr/bin/env bash
# Makes the actual images that failed golden-image tests the expected ones:
# every tests/golden/NAME-ACTUAL.png replaces tests/golden/NAME.png. Look at
# each one first; run the tests again afterwards.
set -euo pipefail
cd "$(dirname "$0")/../tests/golden"
shopt -s nullglob
accepted=0
for actual in *-ACTUAL.png; do
  expected="${actual%-ACTUAL.png}.png"
  mv "$actual" "$expected"
  echo "accepted tests/golden/$expected"
  accepted=$((accepted + 1))
done
[ "$accepted" -gt 0 ] || echo "no actual images to accept"
