#!/usr/bin/env bash
# Pictures of Alt+Enter under an X server with no window manager: the
# window, full screen, and the window again, as the whole 1280 × 1024 screen.
#
#   bench/fullscreen_shots.sh [GAME_DIR] [OUT_DIR]   (default build/game, .)
# Installs xvfb, xdotool, x11-apps (xwd) and netpbm when they are missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game_dir="$(cd "${1:-$root/build/game}" && pwd)"
out="$(mkdir -p "${2:-.}" && cd "${2:-.}" && pwd)"
"$root/scripts/install-missing" xvfb xdotool x11-apps netpbm
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display="$(cat "$work/display")"
export DISPLAY=":$display"
cp -r "$game_dir"/. "$work"/
(cd "$work" && exec ./jexvorz --no-sound >/dev/null 2>&1) &
pids+=($!)
shot() { sleep 1.5; xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png"; echo "$out/$1.png"; }
w=$(xdotool search --sync --name "Jex" | head -1)
shot window
xdotool windowfocus "$w"; xdotool key alt+Return
shot fullscreen
xdotool key alt+Return
shot window-again
