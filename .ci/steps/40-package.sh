#!/usr/bin/env bash
# The Debian package: scripts/package builds it (the same bytes when its
# programs are linked and packed again), lintian and desktop-file-validate
# find no error, and it is installed on this machine:
# the installed game, started from another folder, plays every bundled demo
# to its level's end and keeps its files under the XDG data folder alone;
# then the package is removed and leaves nothing behind.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-missing lintian desktop-file-utils
scripts/package
deb="$(ls build-deb/jexvorz_*.deb)"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

work="$(mktemp -d)"
cp "$deb" "$work/first.deb"
rm -f build-deb/build/game/jexvorz build-deb/build/jextool
sleep 1
scripts/package >/dev/null
cmp -s "$work/first.deb" "$deb" && echo "same: the package, built again" || fail "the package built again differs"

lintian --fail-on error "$deb" && echo "lintian: no error" || fail "lintian"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
remove() { "${sudo[@]}" dpkg -r jexvorz >/dev/null 2>&1 || true; rm -rf "$work"; }
trap remove EXIT
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/jexvorz.desktop" && echo "desktop-file-validate: clean" ||
  fail "desktop-file-validate"

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "./$deb" >/dev/null
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' jexvorz)"
/usr/games/jexvorz --version | head -1

# A player's home of its own, and another folder to start from.
home="$work/home"
here="$work/elsewhere"
out="$work/out"
mkdir -p "$home" "$here" "$out"
player=(env -u XDG_DATA_HOME HOME="$home")
demos=0
for demo in /usr/share/games/jexvorz/demos/*/*.txt; do
  name="${demo#/usr/share/games/jexvorz/demos/}"
  done_tick="$(sed -n 's/^done //p' "$demo" | head -1)"
  state="$out/${name//\//-}.json"
  if (cd "$here" && "${player[@]}" /usr/games/jexvorz --headless --play "$demo" --state "$done_tick:$state" \
    >"$out/run.txt" 2>&1) && grep -q '"LevelDone": true' "$state"; then
    demos=$((demos + 1))
  else
    fail "the installed game did not finish ${name%.txt} at tick $done_tick:"
    cat "$out/run.txt"
  fi
done
echo "the installed game played $demos demos to their levels' ends"
# A run that saves the settings, as a player's does.
(cd "$here" && "${player[@]}" /usr/games/jexvorz --headless --exit-after 50 >"$out/run.txt" 2>&1) || fail "a run of 50 ticks"
# The folder's lock file (jexvorz.lck, empty) stays beside the player's files.
written="$(cd "$work" && find home elsewhere -type f ! -name jexvorz.lck | sort | tr '\n' ' ')"
echo "files written: $written"
[ "$written" = "home/.local/share/JexVorz/jex.cfg " ] || fail "files beside the XDG data folder's jex.cfg"
/usr/games/jextool check /usr/share/games/jexvorz >/dev/null || fail "jextool check of the installed episodes"

"${sudo[@]}" dpkg -r jexvorz >/dev/null
if [ -e /usr/games/jexvorz ] || [ -e /usr/share/games/jexvorz ] || dpkg-query -W jexvorz 2>/dev/null | grep -q .; then
  fail "the package left files behind"
else
  echo "removed: nothing of it is left"
fi
[ "$failures" -eq 0 ]
