#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL cluster: made in a temporary
# folder on a free loopback port, run by an unprivileged user (initdb refuses
# root), its URL in EW_TEST_POSTGRES_URL; stopped and removed whatever happens.
# Without PostgreSQL's programs it says so and runs nothing (status 0).
set -euo pipefail

bin=""
for d in /usr/lib/postgresql/*/bin; do
  [ -x "$d/initdb" ] && bin="$d"
done
if [ -z "$bin" ] && command -v initdb >/dev/null; then bin="$(dirname "$(command -v initdb)")"; fi
if [ -z "$bin" ]; then
  echo "with-postgres: no PostgreSQL programs here (install postgresql); the PostgreSQL tests are skipped" >&2
  exit 0
fi

dir="$(mktemp -d /tmp/ew-postgres.XXXXXX)"
chmod 755 "$dir"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  chown "$user" "$dir"
  run_as=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
fi
pg() { "${run_as[@]}" env -i PATH="$PATH" LC_ALL=C "$@"; }

stop() {
  pg "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
pg "$bin/initdb" -D "$dir/data" -U edgewright --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c max_connections=200" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }

export EW_TEST_POSTGRES_URL="postgresql://edgewright@127.0.0.1:$port/postgres"
export EW_POSTGRES_BIN="$bin" EW_POSTGRES_DATA="$dir/data"
"$@"
