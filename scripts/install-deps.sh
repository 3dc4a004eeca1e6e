#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the shell need (the
# web build's compiler and the browser its test drives among them), then the
# icon set and the browser driver from npm, and writes the game's icons into
# assets/icons/.
# Each step does nothing when its work is already done.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config ccache
  clang libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libcpp-httplib-dev
  libx11-dev libxtst-dev xvfb xauth
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev postgresql
  nodejs npm
  emscripten chromium fonttools python3-brotli
)

# A node and npm installed some other way (one package bundling both, which
# conflicts with Debian's npm) serve as well as Debian's.
declare -A command_of=([nodejs]=node [npm]=npm)

missing=()
for p in "${packages[@]}"; do
  if [ -n "${command_of[$p]:-}" ] && command -v "${command_of[$p]}" >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  echo "Installing: ${missing[*]}" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm records what it installed in node_modules/.package-lock.json; a lock
# file newer than that record means the set must be installed again.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "Installing the icon set and the browser driver (npm ci)" >&2
  npm ci --no-audit --no-fund --loglevel=error
fi

node scripts/fetch-icons.mjs
