#!/usr/bin/env bash
# The soak round: the game itself, headless, fed random held keys over every
# bundled level (each started with "-c", so play, death, the bonus, the high
# score entry and the menus behind them all come up), in a scratch copy of
# the game folder. Meant for the sanitizer build, whose game stops with a
# report at the first fault.
#
#   fuzz/soak.sh BUILD_DIR [ROUNDS] [TICKS]
#
# Each round plays every level once for TICKS timer ticks (18.2 a second of
# play time, twice that with the timer doubled) with a fresh random script.
# A finding is a run that does not end by itself at --exit-after: a crash, a
# sanitizer report, a run-time error (random keys on sound levels must not
# cause one) or a hang (no end after a generous wall-clock limit). Each
# finding's script is kept under BUILD_DIR/soak-findings/.
set -euo pipefail
build=$(cd "${1:?usage: fuzz/soak.sh BUILD_DIR [ROUNDS] [TICKS]}" && pwd)
rounds=${2:-1}
ticks=${3:-20000}
game="$build/game"
[ -x "$game/jexvorz" ] || { echo "soak: no game at $game/jexvorz" >&2; exit 2; }
# Wall-clock limit of one run: far past what the ticks take even sanitized.
limit=$((60 + ticks / 100))

work=$(mktemp -d "${TMPDIR:-/tmp}/jexsoak-XXXXXX")
trap 'rm -rf "$work"' EXIT
findings="$build/soak-findings"

# A random script: mostly the play keys held for a while (arrows, Space, the
# weapon, bottle and grenade keys), now and then a menu key (Enter, Esc,
# P, Y, N, the extended arrows) so that the front end is walked too. No Q:
# it would end most runs early through the quit prompt.
random_script() {  # random_script SEED TICKS
  awk -v seed="$1" -v ticks="$2" 'BEGIN {
    srand(seed);
    n = split("75 77 72 57 49 35 34 75 77 72 57 77 77 57", play, " ");
    m = split("28 1 1 1 25 21 49 200 208 203 205 14 2 3", menu, " ");
    t = 1;
    while (t < ticks) {
      if (rand() < 0.08) { code = menu[int(rand() * m) + 1]; hold = 1 + int(rand() * 3) }
      else { code = play[int(rand() * n) + 1]; hold = 1 + int(rand() * 40) }
      printf "%d down %d\n%d up %d\n", t, code, t + hold, code;
      t += 1 + int(rand() * 12);
    }
  }'
}

levels=()
while IFS= read -r level; do levels+=("$level"); done < <(cd "$game" && ls */*.map | sort)
[ ${#levels[@]} -gt 0 ] || { echo "soak: no bundled levels under $game" >&2; exit 2; }

# A state file at every tenth of the run, to tell how far a run that ended
# early got.
marks=()
for ((k = 1; k <= 10; k++)); do marks+=(--state "$((k * ticks / 10 - 1)):mark$k.json"); done

runs=0
full=0
played=0
failures=0
for ((round = 1; round <= rounds; round++)); do
  for level in "${levels[@]}"; do
    seed=$((round * 1000 + runs))
    dir="$work/run"
    rm -rf "$dir"
    mkdir -p "$dir"
    # The game's files, not the program: it runs from the build folder.
    find "$game" -mindepth 1 -maxdepth 1 ! -name jexvorz -exec cp -r {} "$dir"/ \;
    random_script "$seed" "$ticks" > "$dir/keys.txt"
    set +e
    (cd "$dir" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
       UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
       timeout "$limit" "$game/jexvorz" --headless --no-sound --seed "$seed" --script keys.txt \
       --exit-after "$ticks" "${marks[@]}" -c "$level") > "$work/out.txt" 2>&1
    code=$?
    set -e
    runs=$((runs + 1))
    # A run may also end early the normal way (the menu's quit line): the
    # state files written say how far it got.
    reached=$(find "$dir" -maxdepth 1 -name 'mark*.json' | wc -l)
    played=$((played + reached * ticks / 10))
    [ "$reached" -eq 10 ] && full=$((full + 1))
    why=""
    if [ "$code" -eq 124 ]; then why="hung (no end after ${limit}s)"
    elif grep -q -e 'ERROR: AddressSanitizer' -e 'runtime error:' -e 'ERROR: LeakSanitizer' "$work/out.txt"; then
      why="sanitizer report"
    elif grep -q '^Runtime error' "$work/out.txt"; then why="run-time error"
    elif [ "$code" -ne 0 ]; then why="exit code $code"
    fi
    if [ -n "$why" ]; then
      failures=$((failures + 1))
      mkdir -p "$findings"
      keep="$findings/$(echo "$level" | tr / _).seed$seed"
      cp "$dir/keys.txt" "$keep.txt"
      cp "$work/out.txt" "$keep.out"
      echo "soak: $level seed $seed: $why (script and output kept as $keep.*)"
    fi
  done
done
echo "soak: $runs runs of $ticks ticks over ${#levels[@]} levels, $full of them to the end;" \
     "about $played ticks played; $failures findings"
[ "$failures" -eq 0 ]
