#!/usr/bin/env bash
# Builds the player and opens a game, in a window (headless when there is no display):
#   tools/run-player.sh --game memory
#   tools/run-player.sh --headless --game memory --frames 60 --screenshot out.png
# Paths in the options are taken from the folder it is run in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMINIGAMES_TESTS=OFF -DMINIGAMES_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target player
exec "$build/player/player" "$@"
