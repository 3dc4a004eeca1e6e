#!/usr/bin/env bash
# The service measured on loopback: load at rising numbers of busy clients on
# SQLite, on PostgreSQL with one server and with four, the two-device race, the
# kill -9 runs and a PostgreSQL restart under load. Run it inside
# scripts/with-postgres.sh (which gives the cluster). BUILD, SECONDS_EACH, KILLS.
set -euo pipefail
build="${BUILD:-build}"
each="${SECONDS_EACH:-5}"
kills="${KILLS:-1000}"
server="$build/server/edgewright-server"
load="$build/server/edgewright-server-load"
work="$(mktemp -d /tmp/ew-load.XXXXXX)"
pids=()
finish() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap finish EXIT

start() {  # port db
  "$server" --db "$2" --port "$1" --no-limits --threads 32 ${CONNECTIONS:+--connections $CONNECTIONS} 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do curl -sf "http://127.0.0.1:$1/v1/health" >/dev/null && return; sleep 0.05; done
  echo "server on $1 did not start" >&2; exit 1
}
stop_all() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; pids=(); }
reset_pg() { psql -q "$EW_TEST_POSTGRES_URL" -c 'DROP TABLE IF EXISTS players, saves, scores' 2>/dev/null ||
  "$EW_POSTGRES_BIN/psql" -q "$EW_TEST_POSTGRES_URL" -c 'DROP TABLE IF EXISTS players, saves, scores'; }

rising() {  # label urls
  for t in 1 4 16 64; do echo -n "$1  "; "$load" load "$2" "$t" "$each" || true; done
}

echo "== SQLite, one server"
start 18801 "$work/load.db"
rising "sqlite x1" http://127.0.0.1:18801
echo -n "race sqlite  "; "$load" race http://127.0.0.1:18801 1000
stop_all

if [ -n "${EW_TEST_POSTGRES_URL:-}" ]; then
  echo "== PostgreSQL, one server"
  reset_pg
  start 18811 "$EW_TEST_POSTGRES_URL"
  rising "postgres x1" http://127.0.0.1:18811
  echo -n "race postgres  "; "$load" race http://127.0.0.1:18811 1000
  echo "== PostgreSQL, four servers"
  for p in 18812 18813 18814; do start "$p" "$EW_TEST_POSTGRES_URL"; done
  rising "postgres x4" http://127.0.0.1:18811,http://127.0.0.1:18812,http://127.0.0.1:18813,http://127.0.0.1:18814
  echo "== PostgreSQL restarted under load (one server, 16 clients, 8 s)"
  ( sleep 3; setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- \
      "$EW_POSTGRES_BIN/pg_ctl" -D "$EW_POSTGRES_DATA" -m fast -w restart >/dev/null 2>&1 ) &
  echo -n "during restart  "; "$load" load http://127.0.0.1:18811 16 8 || true
  echo -n "after restart   "; "$load" load http://127.0.0.1:18811 16 3
  stop_all
fi

echo "== kill -9 during writes"
echo -n "sqlite  "; "$load" kill "$server" "$work/kill.db" "$kills"
if [ -n "${EW_TEST_POSTGRES_URL:-}" ]; then
  reset_pg
  echo -n "postgres  "; "$load" kill "$server" "$EW_TEST_POSTGRES_URL" "$((kills / 5))"
fi
