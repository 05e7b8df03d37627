#!/usr/bin/env bash
# The kill trial: 100 kills at random moments of a slot save, each slot
# whole afterwards (the game and jexslotsaver from the build that .ci/run
# made). About 20 seconds on two cores.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -x build/jexslotsaver ] || [ ! -x build/game/jexvorz ]; then
  cmake -S . -B build -DJEX_WERROR=ON >/dev/null
  cmake --build build -j"$(nproc)" --target jexslotsaver jexvorz
fi
scripts/kill-trial build 100
