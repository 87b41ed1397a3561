#!/usr/bin/env bash
# Builds the player and opens a game: tools/run-player.sh --game memory --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMINIGAMES_TESTS=OFF -DMINIGAMES_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target player
exec "$build/player/player" "$@"
