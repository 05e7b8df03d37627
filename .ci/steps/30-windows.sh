#!/usr/bin/env bash
# The Windows build: scripts/windows makes the zip, then its programs run
# under Wine beside the Linux build's and must give the same bytes: a
# bundled level played from a script (screenshots, --state files, jex.cfg,
# the speaker's log), jextool.exe check on every bundled episode, and the
# window host on Xvfb showing the title and ending at --exit-after.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"

scripts/install-missing wine wine64 xvfb xauth unzip

scripts/windows

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unzip -q build-windows/jexvorz-windows.zip -d "$work/windows"
win="$work/windows/jexvorz"
linux="$work/linux"
mkdir -p "$linux"
cp -r build/game/. "$linux/"
rm -f "$linux/jex.cfg"

# Wine's own folder is made once per machine and Wine version (it takes a
# while); no Mono nor Gecko: nothing here needs them.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine="$(command -v wine64 || command -v wine)"
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
wine_version="$("$wine" --version | tr -c 'A-Za-z0-9.\n' _)"
export WINEPREFIX="${XDG_CACHE_HOME:-$HOME/.cache}/jexvorz/wine-$wine_version"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  echo "making the Wine folder $WINEPREFIX"
  "$wine" wineboot -i >/dev/null 2>&1
fi

failures=0
same() {  # same WHAT LINUX_FILE WINDOWS_FILE
  if cmp -s "$2" "$3"; then
    echo "same: $1"
  else
    echo "DIFFERENT: $1 ($2 and $3)"
    failures=$((failures + 1))
  fi
}

# A bundled level played to its end tile by a script: Enter ends the title;
# right, jump and fire held open the gate.
script=$'5 down 28\n6 up 28\n20 down 77\n20 down 72\n20 down 57\n'
printf '%s' "$script" >"$linux/keys.txt"
printf '%s' "$script" >"$win/keys.txt"
shots=(300 800 1290)
args=(--headless --seed 1 --script keys.txt -c vaults/road.map --speaker-log speaker.txt --exit-after 1300)
for t in "${shots[@]}"; do args+=(--screenshot "$t:shot$t.png" --state "$t:state$t.json"); done
(cd "$linux" && ./jexvorz "${args[@]}" >run.txt)
(cd "$win" && "$wine" ./jexvorz.exe "${args[@]}" >run.txt)
for t in "${shots[@]}"; do
  same "screenshot at tick $t" "$linux/shot$t.png" "$win/shot$t.png"
  same "play state at tick $t" "$linux/state$t.json" "$win/state$t.json"
done
same "jex.cfg" "$linux/jex.cfg" "$win/jex.cfg"
# A text file: Windows ends its lines with CR LF.
tr -d '\r' <"$win/speaker.txt" >"$win/speaker-lf.txt"
same "speaker log" "$linux/speaker.txt" "$win/speaker-lf.txt"
# Run again in the same folder: jex.cfg is replaced through a temporary file
# and a rename over the old one, which Windows does its own way.
(cd "$win" && "$wine" ./jexvorz.exe --headless --seed 1 --exit-after 50 >rerun.txt 2>&1) ||
  { echo "the second run in the same folder FAILED:"; cat "$win/rerun.txt"; failures=$((failures + 1)); }
same "jex.cfg, written again over the old one" "$linux/jex.cfg" "$win/jex.cfg"
if compgen -G "$win/*.tmp~" >/dev/null; then
  echo "temporary files were left: $(cd "$win" && echo *.tmp~)"
  failures=$((failures + 1))
fi
# Windows' device names: an output named "nul" is refused at the start, and
# a level named "CON.map" is said to be a device name, not a missing file.
for refused in "--screenshot 40:nul" "--record nul.txt"; do
  # shellcheck disable=SC2086  # the option and its value, two words
  if (cd "$win" && "$wine" ./jexvorz.exe --headless $refused --exit-after 50 >device.txt 2>&1) ||
     ! grep -q 'names a device on Windows' "$win/device.txt"; then
    echo "$refused was not refused as a device: $(cat "$win/device.txt")"
    failures=$((failures + 1))
  fi
done
(cd "$win" && "$wine" ./jexvorz.exe --headless -c CON.map --exit-after 50 >device.txt 2>&1) || true
if ! grep -q 'CON.map: is a device name on Windows' "$win/device.txt"; then
  echo "-c CON.map was not said to be a device name: $(cat "$win/device.txt")"
  failures=$((failures + 1))
fi
if ! grep -q '"LevelDone": true' "$linux/state1290.json"; then
  echo "the script no longer finishes vaults/road.map by tick 1290"
  failures=$((failures + 1))
fi

# Started from another folder, the game finds its data beside it, also in a
# folder whose name is beyond the local code page; or where --data says.
(cd "$linux" && ./jexvorz --headless --seed 1 --screenshot 40:title40.png --exit-after 50 >/dev/null)
far="$work/Ωmega game"
mkdir -p "$work/elsewhere" "$work/elsewhere2"
cp -r "$win" "$far"
rm -f "$far/jex.cfg"
(cd "$work/elsewhere" && "$wine" "$far/jexvorz.exe" --headless --seed 1 --screenshot 40:title.png \
  --exit-after 50 >run.txt 2>&1) || true
same "the title, the game started from another folder" "$linux/title40.png" "$work/elsewhere/title.png"
[ -e "$work/elsewhere/jex.cfg" ] && [ ! -e "$far/jex.cfg" ] ||
  { echo "jex.cfg was not written in the current folder"; failures=$((failures + 1)); }
mkdir -p "$work/bare"
cp "$win/jexvorz.exe" "$work/bare/"
(cd "$work/elsewhere2" && "$wine" "$work/bare/jexvorz.exe" --data "$("$wine" winepath -w "$win" 2>/dev/null)" \
  --headless --seed 1 --screenshot 40:title.png --exit-after 50 >run.txt 2>&1) || true
same "the title, the data named by --data" "$linux/title40.png" "$work/elsewhere2/title.png"

# The level checker on them all through epps.lst, and on every episode folder
# the zip holds.
episodes=(.)
for folder in "$win"/*/; do
  folder="$(basename "$folder")"
  if [ -e "$win/$folder/maps.lst" ] || [ -e "$win/$folder/episode.huf" ]; then episodes+=("$folder"); fi
done
if [ ${#episodes[@]} -lt 2 ]; then
  echo "the zip holds no episode"
  failures=$((failures + 1))
fi
for episode in "${episodes[@]}"; do
  "$root/build/jextool" check "$linux/$episode" >"$work/check-linux.txt" 2>&1 || true
  if (cd "$win" && "$wine" ./jextool.exe check "$episode" >"$work/check-windows.txt" 2>&1); then
    tr -d '\r' <"$work/check-windows.txt" >"$work/check-windows-lf.txt"
    echo "jextool.exe check $episode: $(cat "$work/check-windows-lf.txt")"
    same "jextool check $episode says what the Linux one says" "$work/check-linux.txt" "$work/check-windows-lf.txt"
  else
    echo "jextool.exe check $episode FAILED:"
    cat "$work/check-windows.txt"
    failures=$((failures + 1))
  fi
done

# The window host on a virtual display: the title at tick 100, as the
# headless Linux game shows it, and the normal end at --exit-after.
(cd "$linux" && ./jexvorz --headless --seed 1 --screenshot 100:title.png --exit-after 150 >/dev/null)
rm -f "$win/jex.cfg"
# Wine's desktop process, started by the runs above without a display, would
# refuse the window: end that Wine session first.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
if (cd "$win" && timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" \
  "$wine" ./jexvorz.exe --seed 1 --screenshot 100:title.png --exit-after 150 >window.txt 2>&1); then
  same "the window host's title" "$linux/title.png" "$win/title.png"
  if [ ! -s "$win/jex.cfg" ]; then
    echo "the window host did not end the normal way (no jex.cfg)"
    failures=$((failures + 1))
  fi
else
  echo "the window host under Wine FAILED:"
  cat "$win/window.txt"
  failures=$((failures + 1))
fi

echo "windows zip: $(stat -c %s build-windows/jexvorz-windows.zip) bytes"
times
[ "$failures" -eq 0 ]
