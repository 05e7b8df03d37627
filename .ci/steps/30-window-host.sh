#!/usr/bin/env bash
# The window host on a real X server (Xvfb) with no window manager:
# Alt+Enter gives the whole picture over the whole screen and gives the
# window back; the speaker's device closes in a long silence. Prints the
# figures of the window benchmarks (the way to the audio device, the cost of
# presenting a frame each way) without judging them: times are for people.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-missing xvfb xdotool x11-apps netpbm python3
[ -x build/game/jexvorz ] || scripts/setup jexvorz

work="$(mktemp -d)"
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Full screen without a window manager.
SDL_AUDIODRIVER=dummy bash bench/fullscreen_shots.sh build/game "$work" >/dev/null
for shot in window fullscreen window-again; do pngtopnm "$work/$shot.png" >"$work/$shot.ppm"; done
python3 - "$work" <<'EOF'
import sys

def load(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:  # P6, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    w, h = int(fields[1]), int(fields[2])
    return w, h, data[pos + 1:]

def lit_box(path):
    """The smallest box holding every pixel that is not black."""
    w, h, px = load(path)
    xs, ys = [], []
    for y in range(0, h, 2):
        row = px[y * w * 3:(y + 1) * w * 3]
        lit = [x for x in range(0, w, 2) if row[3 * x] | row[3 * x + 1] | row[3 * x + 2]]
        if lit:
            xs += [lit[0], lit[-1]]
            ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)), w, h

work = sys.argv[1]
(x0, y0, x1, y1), w, h = lit_box(f"{work}/fullscreen.ppm")
print(f"full screen: the picture spans {x0}..{x1} x {y0}..{y1} of {w} x {h}")
# The picture is 4:3, centred: on 1280 x 1024 it is 1280 x 960, 32 rows from the top.
assert x0 <= 8 and x1 >= w - 9, "the picture does not reach both sides of the screen"
assert abs(y0 - (h - w * 3 // 4) // 2) <= 8, "the picture is not centred from top to bottom"
window, _, _ = lit_box(f"{work}/window.ppm")
again, _, _ = lit_box(f"{work}/window-again.ppm")
print(f"the window: {window}, and again after full screen: {again}")
assert window == again, "Alt+Enter twice does not give the window back as it was"
EOF

# The speaker: the way to the device, a tone after a long silence, quitting.
speaker="$(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null build/jexwindowbench \
  --benchmark_filter=Speaker 2>/dev/null | grep '^BM_')"
echo "$speaker"
grep -q 'closed_while_silent=1 ' <<<"$speaker" || { echo "the audio device stayed open in a long silence"; exit 1; }

# Presenting a frame, each way, on the X server.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy build/jexwindowbench --benchmark_filter=Present \
  --benchmark_min_time=0.05 2>/dev/null | grep '^BM_'
kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true
xpid=""

# A screen SDL cannot draw on (8 bits a pixel) ends the run the game's way,
# saying why, not as an abort.
rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x8 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
set +e
out="$(cd build/game && DISPLAY=":$(cat "$work/display")" ./jexvorz --no-sound --exit-after 40 2>&1)"
code=$?
set -e
if [ "$code" -ne 1 ] || ! grep -q '^Cannot draw in the window: ' <<<"$out"; then
  echo "an 8-bit screen: exit $code, expected 1 with \"Cannot draw in the window: ...\":"
  echo "$out" | tail -n 5
  exit 1
fi
echo "an 8-bit screen: $(grep '^Cannot draw' <<<"$out")"
