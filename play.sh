#!/usr/bin/env bash
# Sets the machine up, builds the game in Release and starts it; arguments go to the game.
# Whether there is a display to play on is the game's own check (it names the way out),
# so an explicit SDL_VIDEODRIVER and --help or --version reach it unchanged.
set -euo pipefail
cd "$(dirname "$0")"

binary=build-release/src/cakeshop
scripts/setup
if [ ! -d build-release ] || [ ! -x "$binary" ]; then
  echo "play.sh: building the game on its first run (about a minute; later starts are quick)" >&2
fi
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCAKESHOP_TESTS=OFF -DCAKESHOP_BENCH=OFF >/dev/null
ninja -C build-release cakeshop >/dev/null
exec "$binary" "$@"
