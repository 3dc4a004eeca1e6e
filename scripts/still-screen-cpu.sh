#!/bin/sh
# Runs the game's window and a naive SDL loop presenting 60 frames a second
# side by side in one virtual display, and prints the processor share of each
# and their ratio: on a smith screen whose four full edges glow, while a
# scripted finger strokes the blade, and on a smith screen where nothing moves;
# the glowing screen once more with the game held to OpenGL (SDL_RENDER_DRIVER)
# where it would choose otherwise. Last the peak memory of both, once the
# window has been walked through its screens (scripts/window-tour.mjs).
# usage: scripts/still-screen-cpu.sh [BUILD_DIR] [SECONDS]
# Needs xvfb-run, xdotool and node.
set -eu
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:-build}")
secs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export here build secs work

# A steel greatsword, grade D: the four left edges are full (104), the right ones not.
save() {
    printf '[game]\ntutorial=22\nfirsttimebonus=0\n[weapon]\ntype="greatsword"\nmaterial="steel"\nmatquality=4\n'
    printf '[edges]\nedges=8\nsharp=%s\n' "$(( $1 * 4 + 27 * 4 ))"
    for i in 1 2 3 4; do printf 'e%ssharp=%s\n' "$i" "$1"; done
    for i in 5 6 7 8; do printf 'e%ssharp=27\n' "$i"; done
}
mkdir "$work/glow" "$work/still"
save 104 >"$work/glow/config.ini"
save 27 >"$work/still/config.ini"

# Wide enough that the naive loop's window, at the left edge, is beside the
# game's and not over it, where it would take the tour's clicks.
xvfb-run -a -s "-screen 0 1600x900x24" sh -c '
    ticks() { awk "{ print \$14 + \$15 }" "/proc/$1/stat"; }
    hz=$(getconf CLK_TCK)
    # share PID_A PID_B LABEL: both processes over the same seconds.
    share() {
        a0=$(ticks "$1"); b0=$(ticks "$2")
        sleep "$secs"
        a1=$(ticks "$1"); b1=$(ticks "$2")
        awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v hz="$hz" -v s="$secs" -v what="$3" "BEGIN {
            g = 100 * a / hz / s; n = 100 * b / hz / s
            printf \"%-34s game %6.1f%%   naive loop %6.1f%%   ratio %.3f\n\", what, g, n, (n > 0 ? g / n : 0) }"
    }
    window() { xdotool search --sync --onlyvisible --pid "$1" | head -n 1; }
    # stroke WINDOW SECONDS: the left button held, the pointer up and down the
    # right edge of the blade (logical x 258, y 440 to 160).
    stroke() {
        eval "$(xdotool getwindowgeometry --shell "$1")"
        cmd="mousemove $(awk -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" "BEGIN {
            s = w / 480; if (h / 800 < s) s = h / 800
            ox = x + (w - 480 * s) / 2; oy = y + (h - 800 * s) / 2
            printf \"%d %d mousedown 1\", ox + 258 * s, oy + 440 * s
            for (t = 0; t < $2 * 25; ++t) {
                k = t % 28; ly = k < 14 ? 440 - k * 20 : 160 + (k - 14) * 20
                printf \" sleep 0.04 mousemove %d %d\", ox + 258 * s, oy + ly * s
            }
            printf \" mouseup 1\" }")"
        xdotool $cmd
    }
    run() {
        "$build/edgewright" --data-dir "$work/$1" >"$work/$1.log" 2>&1 &
        echo $!
    }
    fresh() {
        rm -rf "$work/$2"
        mkdir "$work/$2"
        cp "$work/$1/config.ini" "$work/$2/"
    }

    fresh glow glow1
    game=$(run glow1)
    sleep 3
    eval "$(xdotool getwindowgeometry --shell "$(window "$game")")"
    "$build/ew_naive_window" "$WIDTH" "$HEIGHT" &
    naive=$!
    sleep 2
    share "$game" "$naive" "smith, four edges glowing"
    stroke "$(window "$game")" "$((secs + 2))" &
    finger=$!
    sleep 1
    share "$game" "$naive" "smith, a finger sharpening"
    wait "$finger"
    kill "$game"; wait "$game" || true

    game=$(run still)
    sleep 3
    share "$game" "$naive" "smith, nothing moving"
    kill "$game"; wait "$game" || true

    fresh glow glow2
    game=$(SDL_RENDER_DRIVER=opengl; export SDL_RENDER_DRIVER; run glow2)
    sleep 3
    share "$game" "$naive" "smith, glowing, held to OpenGL"
    kill "$game"; wait "$game" || true

    fresh glow glow3
    game=$(run glow3)
    sleep 3
    node "$here/window-tour.mjs" "$build/edgewright" "$(window "$game")" "$work/glow3"
    peak() { awk "/VmHWM/ { printf \"%.0f MB\", \$2 / 1024 }" "/proc/$1/status"; }
    echo "peak memory after the tour: game $(peak "$game"), naive loop $(peak "$naive")"
    kill "$game"; wait "$game" || true
    kill "$naive"; wait "$naive" || true
'
