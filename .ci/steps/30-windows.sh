#!/usr/bin/env bash
# The Windows build: scripts/windows makes the zip and the installer, then
# its programs run under Wine beside the Linux build's and must give the
# same bytes: a bundled level played by its demo (screenshots, --state
# files, the speaker's log), jex.cfg, jextool.exe check on every bundled
# episode, and the window host on Xvfb showing the title and ending at
# --exit-after. The .exe is a program of the window subsystem with its icon,
# version information and manifest, which keeps a log when it has no
# console; the zip and the installer are the same bytes when the programs
# are linked and packed again; the installer installs silently, the
# installed game plays a demo from another folder, and its uninstaller
# removes it.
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
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
same() {  # same WHAT LINUX_FILE WINDOWS_FILE
  if cmp -s "$2" "$3"; then
    echo "same: $1"
  else
    echo "DIFFERENT: $1 ($2 and $3)"
    failures=$((failures + 1))
  fi
}

# A bundled level played to its end by its demo, on both builds.
demo=vaults/road
done_tick="$(sed -n 's/^done //p' "assets/demos/$demo.txt")"
cp "assets/demos/$demo.txt" "$linux/demo.txt"
cp "assets/demos/$demo.txt" "$win/demo.txt"
shots=(300 800 "$done_tick")
args=(--headless --play demo.txt --speaker-log speaker.txt)
for t in "${shots[@]}"; do args+=(--screenshot "$t:shot$t.png" --state "$t:state$t.json"); done
(cd "$linux" && ./jexvorz "${args[@]}" >run.txt)
(cd "$win" && "$wine" ./jexvorz.exe "${args[@]}" >run.txt)
for t in "${shots[@]}"; do
  same "screenshot at tick $t" "$linux/shot$t.png" "$win/shot$t.png"
  same "play state at tick $t" "$linux/state$t.json" "$win/state$t.json"
done
# A text file: Windows ends its lines with CR LF.
tr -d '\r' <"$win/speaker.txt" >"$win/speaker-lf.txt"
same "speaker log" "$linux/speaker.txt" "$win/speaker-lf.txt"
if ! grep -q '"LevelDone": true' "$linux/state$done_tick.json"; then
  echo "the demo no longer finishes $demo by its done tick $done_tick"
  failures=$((failures + 1))
fi
# A played demo writes no jex.cfg; a short run does, and a second one in the
# same folder replaces it through a temporary file and a rename over the old
# one, which Windows does its own way.
(cd "$linux" && ./jexvorz --headless --seed 1 --exit-after 50 >/dev/null)
(cd "$win" && "$wine" ./jexvorz.exe --headless --seed 1 --exit-after 50 >/dev/null)
same "jex.cfg" "$linux/jex.cfg" "$win/jex.cfg"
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

# The .exe as Windows sees it: the window subsystem, no link date, and its
# icon (RT_ICON 3, RT_GROUP_ICON 14), version information (16) and
# manifest (24).
x86_64-w64-mingw32-objdump -p build-windows/game/jexvorz.exe >"$work/objdump.txt"
grep -E "^(Time/Date|Subsystem)" "$work/objdump.txt"
grep -q "^Subsystem.*(Windows GUI)" "$work/objdump.txt" || fail "jexvorz.exe is not of the window subsystem"
grep -q "^Time/Date.*1970" "$work/objdump.txt" || fail "jexvorz.exe carries the date of its link"
for type in 3 e 10 18; do
  grep -qE "^0[0-9a-f]{2}   Entry: ID: 0x0000$(printf %02x 0x$type)," "$work/objdump.txt" ||
    fail "jexvorz.exe has no resource of type 0x$type"
done
echo "resources: $(grep -cE '^0[0-9a-f]{2}   Entry: ID' "$work/objdump.txt") types (icon, icon group, version, manifest)"
strings build-windows/game/jexvorz.exe | grep -qF '>PerMonitorV2, PerMonitor</dpiAwareness>' || fail "no DPI awareness"
strings build-windows/game/jexvorz.exe | grep -qF '<longPathAware' || fail "no long-path awareness"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)"
strings -el build-windows/game/jexvorz.exe | grep -qx "$version" || fail "no version $version in the version information"
(cd "$win" && "$wine" ./jexvorz.exe --version >version.txt 2>&1)
head -1 "$win/version.txt"
grep -q "^jexvorz $version" "$win/version.txt" || fail "jexvorz.exe --version"
# Started with no console nor output of its own (as by a double-click): its
# messages go to jexvorz.log beside jex.cfg.
rm -f "$win/jex.cfg"
(cd "$win" && "$wine" start /wait jexvorz.exe --headless --seed 1 --exit-after 50 >/dev/null 2>&1)
if grep -q "^loading conf" "$win/jexvorz.log" 2>/dev/null && [ -s "$win/jex.cfg" ]; then
  echo "without a console: the messages in jexvorz.log beside jex.cfg"
else
  fail "without a console, no jexvorz.log beside jex.cfg"
fi

# The zip holds the game's files and nothing a run in build/game/ left.
leftovers="$(unzip -Z1 build-windows/jexvorz-windows.zip | grep -E '/(jex\.cfg|hiscorez\.dat|save[0-9]\.(dat|map|new)|jexvorz\.(lck|log)|[^/]*\.tmp~)$' || true)"
[ -z "$leftovers" ] || fail "the zip holds what a run left: $leftovers"

# Linked and packed again, the zip and the installer are the same bytes.
cp build-windows/jexvorz-windows.zip build-windows/jexvorz-setup.exe "$work/"
rm -f build-windows/game/jexvorz.exe build-windows/jextool.exe
sleep 1
scripts/windows >/dev/null
cmp -s "$work/jexvorz-windows.zip" build-windows/jexvorz-windows.zip && echo "same: the zip, built again" ||
  fail "the zip built again differs"
cmp -s "$work/jexvorz-setup.exe" build-windows/jexvorz-setup.exe && echo "same: the installer, built again" ||
  fail "the installer built again differs"

# The installer, in a Wine folder of its own: silently into Program Files
# with a Start-menu entry; the installed game plays a demo from another
# folder and keeps the player's files in %APPDATA%\JexVorz; the uninstaller
# removes it and leaves those, unless given /REMOVEPLAYERFILES.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
installed_prefix="$work/wine-installed"
cp -a "$WINEPREFIX" "$installed_prefix"
(
  export WINEPREFIX="$installed_prefix"
  drive="$WINEPREFIX/drive_c"
  program='C:\Program Files\JexVorz'
  appdata="$drive/users/$(id -un)/AppData/Roaming/JexVorz"
  "$wine" build-windows/jexvorz-setup.exe /S
  "$wineserver" -w
  [ -e "$drive/Program Files/JexVorz/jexvorz.exe" ] && [ -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Jex\`s Vorz.lnk" ] ||
    { echo "FAILED: the silent install laid no game or no Start-menu entry"; exit 1; }
  echo "installed silently: $(ls "$drive/Program Files/JexVorz" | tr '\n' ' ')"
  mkdir -p "$work/another"
  demo=vaults/road
  done_tick="$(sed -n 's/^done //p' "assets/demos/$demo.txt")"
  (cd "$work/another" && "$wine" "$program\\jexvorz.exe" --headless --play "$program"'\demos\vaults\road.txt' \
    --state "$done_tick:state.json" >run.txt 2>&1) || { cat "$work/another/run.txt"; exit 1; }
  (cd "$work/another" && "$wine" "$program\\jexvorz.exe" --headless --exit-after 50 >>run.txt 2>&1)
  # Every process of this Wine folder gone, and its files with it, before
  # the folders are looked at.
  "$wineserver" -w
  grep -q '"LevelDone": true' "$work/another/state.json" ||
    { echo "FAILED: the installed game did not finish $demo at tick $done_tick"; exit 1; }
  echo "the installed game, started from another folder, finished $demo at tick $done_tick"
  [ -s "$appdata/jex.cfg" ] && [ "$(ls "$work/another")" = "$(printf 'run.txt\nstate.json')" ] ||
    { echo "FAILED: the installed game's files are not in %APPDATA%\\JexVorz alone"; ls "$work/another" "$appdata"; cat "$work/another/run.txt"; exit 1; }
  echo "its files: $(ls "$appdata")"
  "$wine" "$program\\uninstall.exe" /S
  "$wineserver" -w
  [ ! -e "$drive/Program Files/JexVorz" ] && [ ! -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Jex\`s Vorz.lnk" ] ||
    { echo "FAILED: the uninstaller left the game behind"; exit 1; }
  [ -s "$appdata/jex.cfg" ] || { echo "FAILED: the uninstaller removed the player's files"; exit 1; }
  echo "uninstalled silently; the player's files are left"
  # Asked to, the uninstaller removes them too.
  "$wine" build-windows/jexvorz-setup.exe /S
  "$wineserver" -w
  "$wine" "$program\\uninstall.exe" /S /REMOVEPLAYERFILES
  "$wineserver" -w
  [ ! -e "$appdata" ] && [ ! -e "$drive/Program Files/JexVorz" ] ||
    { echo "FAILED: /REMOVEPLAYERFILES left the player's files or the game"; exit 1; }
  echo "uninstalled with /REMOVEPLAYERFILES: the player's files are gone too"
) || failures=$((failures + 1))

echo "windows zip: $(stat -c %s build-windows/jexvorz-windows.zip) bytes, installer: $(stat -c %s build-windows/jexvorz-setup.exe) bytes"
times
[ "$failures" -eq 0 ]
