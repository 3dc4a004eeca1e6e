#!/bin/sh
# Renders every screen a new player can reach, the message boxes met on the
# way and the anvil with several weapons, as PNGs; lists the files written.
# usage: scripts/screenshots.sh [BINARY] [OUTDIR]
set -eu
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/edgewright}")
out=${2:-screenshots}
rm -rf "$out"
mkdir -p "$out"
exec node scripts/screenshots.mjs "$bin" "$out"
