#!/bin/sh
# Runs the game in a virtual display and reports the processor share it takes
# once it rests on its first screen; optionally keeps a picture of the display.
# usage: scripts/still-screen-cpu.sh [BINARY] [SECONDS] [SCREENSHOT.png]
set -eu
bin=$(realpath "${1:-build/edgewright}")
secs=${2:-10}
shot=${3:+$(realpath -m "$3")}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export bin secs shot data

xvfb-run -a -s "-screen 0 1024x900x24" sh -c '
    "$bin" --data-dir "$data" >"$data/log" 2>&1 &
    pid=$!
    sleep 3
    ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
    before=$(ticks)
    sleep "$secs"
    after=$(ticks)
    if [ -n "$shot" ]; then import -window root "$shot"; fi
    kill "$pid"
    wait "$pid" || true
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$secs" \
        "BEGIN { printf \"still screen: %.1f%% of one processor over %s s\n\", 100 * t / hz / s, s }"
'
