#!/bin/sh
# Makes the seed corpus in fuzz/corpus/: valid files built with jextool from
# the bundled assets (or written by hand), and a few damaged copies of them.
#   fuzz/make_corpus.sh BUILD_DIR     (a normal build: BUILD_DIR/jextool, BUILD_DIR/game)
set -eu
build=${1:?usage: fuzz/make_corpus.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
tool=$build/jextool
c=$here/corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for t in map_file huffman_file episode saved_game level_source sprite_file sprite_source \
         font_file font_source settings high_scores episode_list input_script; do
  mkdir -p "$c/$t"
done

# Maps: the bundled levels, built from their sources.
for n in 1 2 3; do
  "$tool" map build "$root/assets/episodes/first/level$n.lvl" -o "$c/map_file/level$n.map" >/dev/null
  cp "$root/assets/episodes/first/level$n.lvl" "$c/level_source/level$n.lvl"
done

# Huffman files: the first episode's lists packed whole and in small blocks.
cat "$root/assets/episodes/first/maps.lst" "$root/assets/episodes/first/episode.txt" > "$work/lists.txt"
"$tool" huf pack "$work/lists.txt" -o "$c/huffman_file/lists.huf" >/dev/null
"$tool" huf pack "$work/lists.txt" -o "$c/huffman_file/blocks_of_40.huf" --block 40 >/dev/null
printf 'one line' > "$work/one.txt"
"$tool" huf pack "$work/one.txt" -o "$c/huffman_file/one_line.huf" >/dev/null

# Episodes: "maps.lst", a zero byte, "episode.txt"; or an "episode.huf".
{ cat "$root/assets/episodes/first/maps.lst"; printf '\0'; cat "$root/assets/episodes/first/episode.txt"; } \
  > "$c/episode/first.lists"
cp "$c/huffman_file/lists.huf" "$c/episode/first.huf"
printf 'Only level\r\nonly\r\n\0A page.\r\n*\r\nAnother page.\r\n' > "$c/episode/crlf.lists"

# Sprites and the font: the bundled sources and what they build into.
"$tool" sprites build "$root/assets/sprites/gdata.txt" -o "$c/sprite_file/gdata.cga" >/dev/null
printf 'size 4 2\nsprite 1 a\ncmw.\n..wc\nsprite 2 b\n0 1 2 200\n3 3 3 3\n' > "$c/sprite_source/small.txt"
"$tool" sprites build "$c/sprite_source/small.txt" -o "$c/sprite_file/small.cga" >/dev/null
awk '/^sprite 21 /{exit} {print}' "$root/assets/sprites/gdata.txt" > "$c/sprite_source/gdata_start.txt"
"$tool" font build "$root/assets/font/litt.txt" -o "$c/font_file/litt.chr" >/dev/null
cp "$root/assets/font/litt.txt" "$c/font_source/litt.txt"
printf 'cap 6\ndescent -2\nglyph 65 6: 0,0 2,6 4,0; 1,3 3,3\nglyph 66 3: ^1,1; *\n' > "$c/font_source/small.txt"

# Front end files.
printf '\0\001\002\003\000\000\017\000\000\377\113\115\071\110\061\043\042\001\002\004\010' \
  > "$c/settings/defaults.cfg"
printf '\001\0\001\377\373\377\377\0\0\0\0\000\000\000\000\000\000\000\000\000\000' > "$c/settings/insane.cfg"
cp "$root/assets/episodes/epps.lst" "$c/episode_list/epps.lst"
printf 'First Steps\r\nfirst\r\nSecond\r\nsecond\r\n\032junk after Ctrl-Z\r\n' > "$c/episode_list/ctrl_z.lst"
python3 - "$c" <<'EOF'
import struct, sys
c = sys.argv[1]
table = b''
for i, (name, score) in enumerate([("Jex", 12000), ("a much longer name of thirty!!", 9000)] + [("no body", 0)] * 8):
    n = name.encode()[:30]
    table += bytes([len(n)]) + n.ljust(30, b'\0') + struct.pack('<i', score)
open(c + '/high_scores/two_names.dat', 'wb').write(table)
open(c + '/high_scores/short.dat', 'wb').write(table[:100])
bad = bytearray(table); bad[0] = 200; bad[35] = 31
open(c + '/high_scores/long_name_lengths.dat', 'wb').write(bytes(bad))
open(c + '/episode_list/thirty_one.lst', 'wb').write(
    b''.join(b'Episode %d\r\ndir%d\r\n' % (i, i) for i in range(1, 33)))
EOF
printf '# begin a new game\n20 down 28\n21 up 28\n40 down 28\n41 up 28\n60 text hello World!\n70 down 200\n71 up 200\n' \
  > "$c/input_script/new_game.txt"
printf '# a demo\nseed 7\nlevel first/level1.map\ndone 300\ndifficulty -3\nspeed 4\nkeyboard enhanced\ntimer-ratio 1\ncustom-keys on\nkeys 75 77 57 72 49 35 34\njoystick off\nrespawn on\ntrack 100 20 140 1 0\n5 down 28\n6 up 28\n20 down 77\n' \
  > "$c/input_script/demo.txt"

# Saved games: description, episode (empty: a custom level), then the levels
# remaining, the screen column, the band and the 23-byte hero record.
python3 - "$c" <<'EOF'
import sys
c = sys.argv[1]
# x 100, y 50, score 500, no invincibility, health 100, 3 lives, 2 bottles,
# 5 grenades, no bolts, key 1, walking: a record the game itself could write.
hero = bytes([100, 0, 50, 0, 0xF4, 1, 0, 0, 0, 0, 100, 0, 3, 0, 2, 0, 5, 0, 0, 0, 1, 0, 0])
open(c + '/saved_game/episode.dat', 'wb').write(b'Before the wall\r\nep\r\n' + bytes([2, 1, 0]) + hero)
open(c + '/saved_game/custom.dat', 'wb').write(b'A custom level\r\n\r\n' + bytes([0, 3, 0]) + hero)
open(c + '/saved_game/damaged_far_screen.dat', 'wb').write(b'x\r\nep\r\n' + bytes([200, 9, 11]) + hero)
open(c + '/saved_game/damaged_cut_short.dat', 'wb').write(b'Before the wall\r\nep\r\n' + bytes([2, 1]))
open(c + '/saved_game/damaged_outside.dat', 'wb').write(b'Away\r\n../ep\r\n' + bytes([2, 1, 0]) + hero)
EOF

# Damaged copies: cut short, a byte flipped, the opening bytes overwritten.
damage() {  # damage FILE: writes FILE's damaged siblings
  f=$1; d=$(dirname "$f"); b=$(basename "$f"); s=$(wc -c < "$f")
  head -c $((s / 2)) "$f" > "$d/damaged_half_$b"
  python3 - "$f" "$d/damaged_flipped_$b" "$d/damaged_head_$b" <<'EOF'
import sys
b = bytearray(open(sys.argv[1], 'rb').read())
f = bytearray(b)
for i in range(len(f) // 7, len(f), max(1, len(f) // 5)):
    f[i] ^= 0x5A
open(sys.argv[2], 'wb').write(bytes(f))
h = bytearray(b)
h[:4] = b'\xff\xfe\xfd\x00'[:len(h)]
open(sys.argv[3], 'wb').write(bytes(h))
EOF
}
for f in "$c/map_file/level2.map" "$c/huffman_file/lists.huf" "$c/episode/first.huf" "$c/sprite_file/small.cga" \
         "$c/font_file/litt.chr" "$c/level_source/level1.lvl" "$c/sprite_source/small.txt" \
         "$c/font_source/small.txt" "$c/settings/defaults.cfg" "$c/high_scores/two_names.dat" \
         "$c/episode_list/epps.lst" "$c/input_script/new_game.txt" "$c/saved_game/episode.dat"; do
  damage "$f"
done
