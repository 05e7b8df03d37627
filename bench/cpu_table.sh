#!/usr/bin/env bash
# The CPU the game takes while it waits and while it plays, side by side
# with DOSBox running a DOS program that waits for a key: each program under
# its own Xvfb, measured as its user plus system time over the same seconds,
# printed as a share of one core and as the ratio game / DOSBox. Both play
# their sound on SDL's disk driver (into /dev/null, at a real device's pace).
# Then how long each takes to quit (SIGTERM, which SDL makes its quit event)
# while the game's speaker sounds.
#
#   bench/cpu_table.sh [GAME_DIR]     (default build/game; installs dosbox,
#                                      nasm, xvfb and xdotool when missing)
# RUN_SECONDS (default 30) sets the length of each measurement; ONLY=TEXT
# runs only the scenes whose names hold TEXT.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game_dir="$(cd "${1:-$root/build/game}" && pwd)"
seconds="${RUN_SECONDS:-30}"
"$root/scripts/install-missing" dosbox nasm xvfb xdotool
audio=(SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null)

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"; [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2; true
}
trap cleanup EXIT

nasm -f bin -o "$work/WAIT.COM" "$root/bench/wait_key.asm"
hz=$(getconf CLK_TCK)

cpu_ticks() {  # user + system time of a process, in clock ticks
  awk '{print $14 + $15}' "/proc/$1/stat"
}

start_x() {  # start_x VAR: an X server of 1280 × 1024 without a window manager,
             # on a free display whose number goes into VAR
  local file="$work/display-$RANDOM$RANDOM"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    if [ -s "$file" ] && DISPLAY=":$(cat "$file")" xdotool getmouselocation >/dev/null 2>&1; then
      printf -v "$1" '%s' "$(cat "$file")"
      return
    fi
    sleep 0.1
  done
  echo "Xvfb did not start" >&2; exit 1
}

keys() {  # keys DISPLAY NAME... : focus the window named NAME, then press keys
  local d=$1 name=$2; shift 2
  local w
  w=$(DISPLAY=":$d" timeout 30 xdotool search --sync --name "$name" | head -1)
  [ -n "$w" ] || { echo "no window named $name on :$d" >&2; return 1; }
  DISPLAY=":$d" xdotool windowfocus --sync "$w" 2>/dev/null || DISPLAY=":$d" xdotool windowfocus "$w"
  for k in "$@"; do DISPLAY=":$d" xdotool key "$k"; sleep 0.7; done
}

walk() {  # walk DISPLAY: right and left in turn, a second each, until killed
  while true; do
    DISPLAY=":$1" xdotool keydown Right; sleep 1; DISPLAY=":$1" xdotool keyup Right
    DISPLAY=":$1" xdotool keydown Left; sleep 1; DISPLAY=":$1" xdotool keyup Left
  done
}

alive() {  # alive PID NAME OUTPUT: stop, saying so, when the program has ended
  kill -0 "$1" 2>/dev/null && return 0
  echo "$2 ended before the measurement:" >&2
  cat "$3" >&2
  exit 1
}

# scene NAME KEYS WALK ENV... -- GAME_ARGS...
scene() {
  local name=$1 keylist=$2 walking=$3; shift 3
  case "$name" in *"${ONLY:-}"*) ;; *) return 0 ;; esac
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  local dg dd
  start_x dg; start_x dd
  local run="$work/run-$dg"
  mkdir -p "$run" "$work/home-$dd"
  cp -r "$game_dir"/. "$run"/
  (cd "$run" && exec env DISPLAY=":$dg" "${audio[@]}" "${envs[@]}" ./jexvorz "$@" >"$run/out.txt" 2>&1) &
  local game=$!
  (cd "$work" && exec env HOME="$work/home-$dd" DISPLAY=":$dd" "${audio[@]}" \
      dosbox -c "mount c $work" -c "c:" -c "WAIT.COM" >/dev/null 2>&1) &
  local dos=$!
  pids+=("$game" "$dos")
  # shellcheck disable=SC2086
  keys "$dg" "Jex" $keylist
  local walker=""
  if [ "$walking" = yes ]; then walk "$dg" & walker=$!; pids+=("$walker"); fi
  sleep 2
  alive "$game" "the game" "$run/out.txt"; alive "$dos" "DOSBox" /dev/null
  local g0 d0 g1 d1
  g0=$(cpu_ticks "$game"); d0=$(cpu_ticks "$dos")
  sleep "$seconds"
  g1=$(cpu_ticks "$game"); d1=$(cpu_ticks "$dos")
  [ -n "$walker" ] && kill "$walker" 2>/dev/null
  kill "$game" "$dos" 2>/dev/null || true
  awk -v n="$name" -v g=$((g1 - g0)) -v d=$((d1 - d0)) -v hz="$hz" -v s="$seconds" 'BEGIN {
    gp = 100 * g / hz / s; dp = 100 * d / hz / s
    printf "%-44s %7.2f %%  %7.2f %%  %6.3f\n", n, gp, dp, (dp > 0 ? gp / dp : 0) }'
}

quit_ms() {  # quit_ms PID: sets elapsed to the milliseconds from SIGTERM until the process has gone
  local t0 t1
  t0=$(date +%s%N)
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  t1=$(date +%s%N)
  elapsed=$(((t1 - t0) / 1000000))
}

# Quitting while the hero fires (the shots sound), and DOSBox beside it.
quitting() {
  local scene=quitting
  case "$scene" in *"${ONLY:-}"*) ;; *) return 0 ;; esac
  local dg dd
  start_x dg; start_x dd
  local run="$work/quit-$dg"
  mkdir -p "$run" "$work/home-$dd"
  cp -r "$game_dir"/. "$run"/
  (cd "$run" && exec env DISPLAY=":$dg" "${audio[@]}" ./jexvorz -c vaults/road.map >"$run/out.txt" 2>&1) &
  local game=$!
  (cd "$work" && exec env HOME="$work/home-$dd" DISPLAY=":$dd" "${audio[@]}" \
      dosbox -c "mount c $work" -c "c:" -c "WAIT.COM" >/dev/null 2>&1) &
  local dos=$!
  pids+=("$game" "$dos")
  keys "$dg" "Jex" Return
  DISPLAY=":$dd" xdotool search --sync --class dosbox >/dev/null 2>&1 || true
  sleep 2
  DISPLAY=":$dg" xdotool keydown space; sleep 0.15
  local g d elapsed
  quit_ms "$game"; g=$elapsed
  quit_ms "$dos"; d=$elapsed
  DISPLAY=":$dg" xdotool keyup space 2>/dev/null || true
  printf "%-44s %6s ms  %6s ms\n" "quitting, the speaker sounding" "$g" "$d"
}

printf "%-44s %9s  %9s  %6s\n" "over ${seconds} s, one core = 100 %" "game" "DOSBox" "ratio"
scene "waiting on the title" "" no -- 
scene "waiting in the main menu" "Return" no --
scene "play, standing still" "Return" no -- -c vaults/road.map
scene "play, hero walking" "Return" yes -- -c vaults/road.map
scene "play, walking, SDL_RENDER_DRIVER=software" "Return" yes SDL_RENDER_DRIVER=software -- -c vaults/road.map
scene "play, walking, --present renderer" "Return" yes -- --present renderer -c vaults/road.map
quitting
