#!/usr/bin/env bash
# Puts beside the built page what it loads: the page scripts, the icons with
# their list, and the two fonts cut down to the characters the game draws.
# make web then adds the home-screen icons and web/finish-site.mjs the rest.
# usage: web/assemble-site.sh SOURCE_DIR SITE_DIR
set -euo pipefail
src=$1
site=$2
mkdir -p "$site/icons" "$site/fonts"
cp "$src/web/page.js" "$src/web/damage.js" "$src/web/pictures.js" "$src/web/audio.js" "$src/web/transfer.js" "$src/web/loader.js" \
   "$src/web/save_messages.js" "$src/web/one_tab.js" "$src/web/storage.js" "$site/"

names=()
for f in "$src"/assets/icons/*.svg; do
  name=$(basename "$f" .svg)
  cp "$f" "$site/icons/$name.svg"
  names+=("\"$name\"")
done
(IFS=,; echo "[${names[*]}]") > "$site/icons/list.json"

# Cut to the characters the game's own texts use (printable ASCII besides),
# found anew from the sources; a font is cut again when that set changes.
chars=$(python3 "$src/web/font-chars.py" \
  $(find "$src"/core "$src"/forge "$src"/market "$src"/supply "$src"/app "$src"/platform "$src"/web \
      \( -name '*.cpp' -o -name '*.h' -o -name '*.js' -o -name '*.html' \) | sort))
kept="$site/../font-chars.txt"
[ "$(cat "$kept" 2>/dev/null)" = "$chars" ] || rm -f "$site/fonts/"*.woff2
dejavu=/usr/share/fonts/truetype/dejavu
for pair in sans:DejaVuSans.ttf bold:DejaVuSans-Bold.ttf; do
  out="$site/fonts/${pair%%:*}.woff2"
  in="$dejavu/${pair#*:}"
  [ "$out" -nt "$in" ] && continue
  pyftsubset "$in" --unicodes="$chars" --flavor=woff2 --layout-features='*' --output-file="$out"
done
echo "$chars" > "$kept"
