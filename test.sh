#!/usr/bin/env bash
# Sets the machine up, builds, and runs every test twice: once in the normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup

jobs=$(nproc)
# Tests run without a display or sound card: SDL's offscreen video (Mesa's software
# renderer) and dummy audio, OpenAL's null output.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
werror=ON

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAKESHOP_WERROR=$werror >/dev/null
build() { ninja -C "$1" >"$1/build.log" 2>&1 || { cat "$1/build.log"; exit 1; }; }

build build
(cd build && ctest --output-on-failure -j "$jobs" --timeout 300)
# The game as a player installs it: into a prefix, and as a Debian package.
scripts/check-install build
# An hour of a new game played by the automatic player, with the shop's invariants
# checked every game second.
SOAK_BUILD=build scripts/soak 1 build/soak
# The game killed at 50 moments while it plays: every start opens cleanly and reads
# back every value written before its kill.
scripts/kills 50 --binary build/src/cakeshop

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCAKESHOP_SANITIZE=ON \
  -DCAKESHOP_BENCH=OFF -DCAKESHOP_WERROR=$werror >/dev/null
build build-asan
(cd build-asan && UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" --timeout 600)
# Six game minutes of the same under the sanitizers.
UBSAN_OPTIONS=print_stacktrace=1 SOAK_BUILD=build-asan scripts/soak 0.1 build-asan/soak

# The fuzz targets (clang's libFuzzer under ASan and UBSan), each from its checked-in
# corpus for a bounded time: under a minute in all. `scripts/fuzz SECONDS` runs longer.
scripts/fuzz

# The browser build (its own setup: Debian's emscripten and chromium, the libraries'
# sources cached outside the clone), then the program for node replaying the docs/
# scripts to the native build's state dumps byte for byte, and the page in headless
# Chromium played with real touches, its save kept across a reload.
scripts/build-web
scripts/test-web
scripts/test-page
