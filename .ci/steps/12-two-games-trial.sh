#!/usr/bin/env bash
# The trial of two games in one folder: 50 rounds of one game saving while
# another starts, saves or ends its game, each slot whole and every high
# score kept afterwards (the game and jexslotsaver from the build that
# .ci/run made). About 25 seconds on two cores.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ ! -x build/jexslotsaver ] || [ ! -x build/game/jexvorz ]; then
  cmake -S . -B build -DJEX_WERROR=ON >/dev/null
  cmake --build build -j"$(nproc)" --target jexslotsaver jexvorz
fi
scripts/two-games-trial build 50
