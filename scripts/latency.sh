#!/bin/sh
# From a click to the change it brings on the screen: the game's window and a
# naive SDL loop side by side in one virtual display, with SDL's software
# renderer and with OpenGL. The game plays a tour of taps from the anvil
# (new weapon, two type cards, back, the signs of the smithy); the naive loop
# changes colour at each click. Prints each tap's milliseconds, the naive
# loop's median and each tap's ratio to it.
# usage: scripts/latency.sh [BUILD_DIR] [TOURS] [SETTLE_SECONDS]
# Needs xvfb-run.
set -eu
build=$(realpath "${1:-build}")
tours=${2:-3}
settle=${3:-1.2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export build tours settle work
taps="newWeapon:240,400 knife:85,215 spade:240,215 typeBack:60,752 smithBack:60,752 town:240,590
townBack:60,752 furnace:240,350 furnaceBack:60,752 workshop:240,470 workshopBack:60,752 smith:240,230"
export taps
xvfb-run -a -s "-screen 0 1024x900x24" sh -c '
    save() { printf "[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n[resources]\ngold=500\ncopperbars=10\n"; }
    for driver in software opengl; do
        : >"$work/game.txt"; : >"$work/naive.txt"
        for _ in $(seq 1 "$tours"); do
            rm -rf "$work/data"; mkdir "$work/data"; save >"$work/data/config.ini"
            SDL_RENDER_DRIVER=$driver SDL_AUDIODRIVER=dummy "$build/edgewright" --data-dir "$work/data" >"$work/game.log" 2>&1 &
            pid=$!
            "$build/ew_latency_probe" Edgewright "$settle" $taps >>"$work/game.txt" || true
            kill "$pid"; wait "$pid" 2>/dev/null || true
            SDL_RENDER_DRIVER=$driver "$build/ew_naive_window" 480 800 >/dev/null 2>&1 &
            pid=$!
            clicks=""; for i in 1 2 3 4 5 6; do clicks="$clicks click:240,700"; done
            "$build/ew_latency_probe" naive 0.5 $clicks >>"$work/naive.txt" || true
            kill "$pid"; wait "$pid" 2>/dev/null || true
        done
        echo "== $driver renderer"
        awk -v tours="$tours" "
            function median(list, n,   i, j, t) {
                for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
                return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
            }
            FNR == 1 { file++ }
            file == 1 { if (\$2 != \"none\") nv[++nn] = \$2; next }
            { if (!(\$1 in seen)) { order[++no] = \$1; seen[\$1] = 1 }
              if (\$2 == \"none\") miss[\$1]++; else { k = ++cnt[\$1]; v[\$1, k] = \$2; if (\$2 > worst[\$1]) worst[\$1] = \$2 } }
            END {
                m = median(nv, nn)
                printf \"naive loop median %.0f ms over %d clicks\n\", m, nn
                printf \"%-14s %8s %8s %8s %6s\n\", \"tap\", \"median\", \"worst\", \"ratio\", \"none\"
                for (i = 1; i <= no; ++i) {
                    t = order[i]; n = cnt[t]; delete l
                    for (k = 1; k <= n; ++k) l[k] = v[t, k]
                    md = n ? median(l, n) : 0
                    printf \"%-14s %8.0f %8.0f %8.2f %6d\n\", t, md, worst[t], (m > 0 ? md / m : 0), miss[t]
                }
            }" "$work/naive.txt" "$work/game.txt"
    done
'
