#!/usr/bin/env bash
# The Tiled round trip with Debian's Tiled: every bundled level and a fixture
# of the map file's corners go to a Tiled map (jextool map to-tiled, as .tmx
# and as .tmj), are saved again by Tiled itself (tiled --export-map, in both
# of its formats, without a display), come back with jextool map from-tiled
# and must be the very bytes they started as.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/scripts/install-missing" tiled
tool="$root/build/jextool"
game="$root/build/game"
[ -x "$tool" ] && [ -f "$game/gdata.cga" ] || { echo "no $tool or $game/gdata.cga: build first (scripts/test)"; exit 1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 "$out/runtime"
"$tool" map build "$root/tests/tools/fixtures/tiled_corners.lvl" -o "$out/corners.map"
maps=("$out/corners.map" "$game"/*/*.map)

failed=0
count=0
for map in "${maps[@]}"; do
  name="$(basename "$(dirname "$map")")-$(basename "$map" .map)"
  for ours in tmx tmj; do
    "$tool" map to-tiled "$map" --sprites "$game/gdata.cga" -o "$out/$name.$ours"
    for format in tmx json; do
      saved="$out/saved/$name-$ours.$([ "$format" = json ] && echo tmj || echo tmx)"
      mkdir -p "$out/saved"
      if ! tiled --export-map "$format" "$out/$name.$ours" "$saved" >"$out/log" 2>&1 || [ ! -s "$saved" ]; then
        echo "$map: Tiled could not save our .$ours as $format:"; cat "$out/log"; failed=1; continue
      fi
      if ! "$tool" map from-tiled "$saved" -o "$out/back.map" >"$out/log" 2>&1; then
        echo "$map: the .$ours Tiled saved as $format does not read back:"; cat "$out/log"; failed=1; continue
      fi
      if ! cmp -s "$map" "$out/back.map"; then
        echo "$map: our .$ours saved by Tiled as $format comes back with other bytes"; failed=1; continue
      fi
      count=$((count + 1))
    done
  done
done
[ "$failed" -eq 0 ] || exit 1
echo "ok: ${#maps[@]} maps, $count round trips through Tiled $(tiled --version 2>/dev/null | awk '{print $2}'), byte for byte"
