#!/bin/sh
# The time from a process's start to its first picture on the screen, for the
# game's window and for a naive SDL loop, side by side in one virtual display,
# RUNS times each (medians and their ratio); with the software renderer and
# with OpenGL. The game starts a new player in an empty data folder.
# usage: scripts/first-present.sh [BUILD_DIR] [RUNS]
# Needs xvfb-run.
set -eu
build=$(realpath "${1:-build}")
runs=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export build runs work
xvfb-run -a -s "-screen 0 1024x900x24" sh -c '
    # one NAME COMMAND...: the seconds to the first present of one run.
    one() {
        name=$1; shift
        rm -rf "$work/data"; mkdir "$work/data"
        LD_PRELOAD="$build/libew_first_present.so" "$@" >"$work/$name.out" 2>&1 &
        pid=$!
        for _ in $(seq 1 200); do
            grep -q first-present "$work/$name.out" && break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
        sed -n "s/^first-present //p" "$work/$name.out"
    }
    median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
    for driver in software opengl; do
        : >"$work/game"; : >"$work/naive"
        for _ in $(seq 1 "$runs"); do
            SDL_RENDER_DRIVER=$driver one game "$build/edgewright" --data-dir "$work/data" >>"$work/game"
            SDL_RENDER_DRIVER=$driver one naive "$build/ew_naive_window" 480 800 >>"$work/naive"
        done
        g=$(median <"$work/game"); n=$(median <"$work/naive")
        awk -v g="$g" -v n="$n" -v d="$driver" "BEGIN {
            printf \"%-8s first present: game %.0f ms, naive loop %.0f ms, ratio %.2f\n\", d, g * 1000, n * 1000, g / n }"
    done
'
