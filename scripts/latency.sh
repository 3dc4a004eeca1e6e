#!/bin/sh
# From a click to the change it brings on the screen: the game's window and a
# naive SDL loop side by side in one virtual display, with SDL's software
# renderer and with OpenGL. The game plays a tour of taps from the anvil
# (new weapon, two type cards, back, the signs of the smithy), a tap made
# while the one before is still being answered (blacksmith to town, and 30 ms
# later the merchant district's sign: timed to the merchant district, "none"
# when the second tap was lost), and a stroke along a greatsword's edge (each
# move timed to its answer: the whetstone arm, the sparks). The naive loop
# changes colour at each click and each move of a held button. Prints each
# tap's milliseconds, the naive loop's medians and each tap's ratio to them.
# usage: scripts/latency.sh [BUILD_DIR] [TOURS] [SETTLE_SECONDS]
# GAME=path/to/edgewright times another build of the game with this build's
# probe and naive loop. Needs xvfb-run.
set -eu
build=$(realpath "${1:-build}")
tours=${2:-3}
settle=${3:-1.2}
game=${GAME:-$build/edgewright}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export build tours settle work game
taps="newWeapon:240,400 knife:85,215 spade:240,215 typeBack:60,752 smithBack:60,752 town:240,590
townBack:60,752 furnace:240,350 furnaceBack:60,752 workshop:240,470 workshopBack:60,752 smith:240,230
toBlacksmith:60,752 tapInFreeze:pair:240,590,240,230,30,60,752"
stroke="stroke:drag:258,430,258,190,12"
export taps stroke
xvfb-run -a -s "-screen 0 1024x900x24" sh -c '
    save() { printf "[game]\ntutorial=22\nfirsttimebonus=0\nfirsttimeshop=0\nfirsttimemines=0\nfirsttimedocks=0\n[resources]\ngold=500\ncopperbars=10\n"; }
    sword() { save; printf "[weapon]\ntype=\"greatsword\"\nmaterial=\"steel\"\nmatquality=4\n[edges]\nedges=8\nsharp=0\n"; }
    play() {
        rm -rf "$work/data"; mkdir "$work/data"; $1 >"$work/data/config.ini"
        SDL_RENDER_DRIVER=$driver SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
        pid=$!
        shift
        "$build/ew_latency_probe" Edgewright "$settle" "$@" >>"$work/game.txt" || true
        kill "$pid"; wait "$pid" 2>/dev/null || true
    }
    for driver in software opengl; do
        : >"$work/game.txt"; : >"$work/naive.txt"
        for _ in $(seq 1 "$tours"); do
            play save $taps
            play sword $stroke
            SDL_RENDER_DRIVER=$driver "$build/ew_naive_window" 480 800 >/dev/null 2>&1 &
            pid=$!
            clicks=""; for i in 1 2 3 4 5 6; do clicks="$clicks click:240,700"; done
            "$build/ew_latency_probe" naive 0.5 $clicks stroke:drag:240,300,240,500,12 >>"$work/naive.txt" || true
            kill "$pid"; wait "$pid" 2>/dev/null || true
        done
        echo "== $driver renderer"
        awk "
            function median(list, n,   i, j, t) {
                for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
                return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
            }
            FNR == 1 { file++ }
            file == 1 { if (\$2 != \"none\") { if (\$1 == \"stroke\") ns[++nsn] = \$2; else nv[++nn] = \$2 }; next }
            { if (!(\$1 in seen)) { order[++no] = \$1; seen[\$1] = 1 }
              if (\$2 == \"none\") miss[\$1]++; else { k = ++cnt[\$1]; v[\$1, k] = \$2; if (\$2 > worst[\$1]) worst[\$1] = \$2 } }
            END {
                m = median(nv, nn); ms = median(ns, nsn)
                printf \"naive loop median %.0f ms over %d clicks, %.0f ms over %d held moves\n\", m, nn, ms, nsn
                printf \"%-14s %8s %8s %8s %6s\n\", \"tap\", \"median\", \"worst\", \"ratio\", \"none\"
                for (i = 1; i <= no; ++i) {
                    t = order[i]; n = cnt[t]; delete l
                    for (k = 1; k <= n; ++k) l[k] = v[t, k]
                    md = n ? median(l, n) : 0; peer = t == \"stroke\" ? ms : m
                    printf \"%-14s %8.0f %8.0f %8.2f %6d\n\", t, md, worst[t], (peer > 0 ? md / peer : 0), miss[t]
                }
            }" "$work/naive.txt" "$work/game.txt"
    done
'
