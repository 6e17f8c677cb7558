#!/usr/bin/env bash
# Sets the machine up, builds the game in Release and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKESHOP_TESTS=OFF -DCAKESHOP_BENCH=OFF >/dev/null
ninja -C build-release cakeshop >/dev/null

headless=0
for a in "$@"; do
  case "$a" in --headless|--help|--version|--screenshot) headless=1 ;; esac
done
if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display found; to run without a window try: ./play.sh --headless --seconds 60" >&2
  exit 1
fi
exec build-release/src/cakeshop "$@"
