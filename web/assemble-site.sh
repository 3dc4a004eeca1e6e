#!/usr/bin/env bash
# Puts beside the built page what it loads: the page scripts, the icons with
# their list, and the two fonts cut down to the characters the game can show.
# make web then adds the home-screen icons and web/finish-site.mjs the rest.
# usage: web/assemble-site.sh SOURCE_DIR SITE_DIR
set -euo pipefail
src=$1
site=$2
mkdir -p "$site/icons" "$site/fonts"
cp "$src/web/page.js" "$src/web/pictures.js" "$src/web/audio.js" "$src/web/transfer.js" "$src/web/loader.js" \
   "$src/web/save_messages.js" "$src/web/one_tab.js" "$src/web/storage.js" "$site/"

names=()
for f in "$src"/assets/icons/*.svg; do
  name=$(basename "$f" .svg)
  cp "$f" "$site/icons/$name.svg"
  names+=("\"$name\"")
done
(IFS=,; echo "[${names[*]}]") > "$site/icons/list.json"

# Latin letters, punctuation, arrows and the few signs the texts use.
unicodes="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+2190-21FF,U+2212,U+2605-2606,U+2713-2717"
dejavu=/usr/share/fonts/truetype/dejavu
for pair in sans:DejaVuSans.ttf bold:DejaVuSans-Bold.ttf; do
  out="$site/fonts/${pair%%:*}.woff2"
  in="$dejavu/${pair#*:}"
  [ "$out" -nt "$in" ] && continue
  pyftsubset "$in" --unicodes="$unicodes" --flavor=woff2 --layout-features='*' --output-file="$out"
done
