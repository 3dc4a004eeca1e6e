#!/bin/sh
# The game window's memory over repeated tours of its screens in one process
# (scripts/window-tour.mjs), beside a naive SDL loop presenting in the same
# virtual display, with SDL's software renderer and with OpenGL. Prints the
# resident memory after each tour, then the peaks (VmHWM) and their ratio.
# usage: scripts/window-memory.sh [BUILD_DIR] [TOURS] [WAIT_MS]
# The display is wide enough for the two windows side by side: the naive loop
# opens at the left edge, and over the game's window it would take the clicks
# meant for the game, which would then stay on a few screens.
# Needs xvfb-run, xdotool and node.
set -eu
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:-build}")
tours=${2:-10}
wait=${3:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export here build tours wait work
xvfb-run -a -s "-screen 0 1600x900x24" sh -c '
    save() { printf "[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n[resources]\ngold=500\n[weapon]\ntype=\"greatsword\"\nmaterial=\"steel\"\nmatquality=4\n"; }
    window() { xdotool search --sync --onlyvisible --pid "$1" | head -n 1; }
    peak() { awk "/VmHWM/ { printf \"%.0f\", \$2 / 1024 }" "/proc/$1/status"; }
    for driver in software opengl; do
        rm -rf "$work/data"; mkdir "$work/data"; save >"$work/data/config.ini"
        SDL_RENDER_DRIVER=$driver SDL_AUDIODRIVER=dummy "$build/edgewright" --data-dir "$work/data" >"$work/game.log" 2>&1 &
        game=$!
        sleep 3
        id=$(window "$game")
        eval "$(xdotool getwindowgeometry --shell "$id")"
        SDL_RENDER_DRIVER=$driver "$build/ew_naive_window" "$WIDTH" "$HEIGHT" >/dev/null 2>&1 &
        naive=$!
        gameX=$X
        eval "$(xdotool getwindowgeometry --shell "$(window "$naive")")"
        if [ $((X + WIDTH)) -gt "$gameX" ]; then
            echo "window-memory: the naive loop'"'"'s window covers the game'"'"'s" >&2
            exit 1
        fi
        echo "== $driver renderer"
        node "$here/window-tour.mjs" "$build/edgewright" "$id" "$work/data" "$tours" "$game" "$wait"
        g=$(peak "$game"); n=$(peak "$naive")
        awk -v g="$g" -v n="$n" "BEGIN { printf \"peak: game %d MB, naive loop %d MB, ratio %.2f\n\", g, n, g / n }"
        kill "$game"; wait "$game" || true
        kill "$naive"; wait "$naive" || true
    done
'
