#!/usr/bin/env bash
# A short soak round: random held keys over every bundled level in the
# sanitizer build that .ci/run made (built here when it is missing). About
# 40 seconds on two cores: 12 rounds of the eight levels, 20000 ticks each.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -x build-sanitize/game/jexvorz ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DJEX_WERROR=OFF -DJEX_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j"$(nproc)"
fi
fuzz/soak.sh build-sanitize 12 20000
