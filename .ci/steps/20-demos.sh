#!/usr/bin/env bash
# Plays every bundled demo from the game folder as a player would
# (jexvorz --headless --play DEMO --state DONE:FILE.json) and fails naming
# each level whose state at the demo's done tick does not show it done. The
# test BundledDemos.EveryDemoFinishesItsLevelAtItsDoneTick says where such a
# run parted from its recorded track.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="$root/build/game"
[ -x "$game/jexvorz" ] || { echo "no $game/jexvorz: build first (scripts/test)"; exit 1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failed=0
count=0
ticks=0
cd "$game"
for demo in "$root"/assets/demos/*/*.txt; do
  level="$(basename "$(dirname "$demo")")/$(basename "$demo" .txt).map"
  done_tick="$(awk '$1 == "done" { print $2; exit }' "$demo")"
  if [ -z "$done_tick" ]; then
    echo "$level: its demo has no done tick"
    failed=1
    continue
  fi
  count=$((count + 1))
  ticks=$((ticks + done_tick))
  state="$out/$(echo "$level" | tr / _).json"
  if ! ./jexvorz --headless --play "$demo" --state "$done_tick:$state" >"$out/log" 2>&1; then
    echo "$level: the game failed playing its demo"
    cat "$out/log"
    failed=1
  elif ! grep -q '"LevelDone": true' "$state" 2>/dev/null; then
    echo "$level: not done at the demo's done tick $done_tick"
    failed=1
  fi
done
echo "played $count demos, $ticks ticks in all"
exit "$failed"
