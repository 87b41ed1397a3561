#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, runs the
# threaded suites again under ThreadSanitizer, then fuzzes the readers of outside input for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

# The folders of platform/ include each other in one direction only.
tools/folder-graph.py
# Every C++ file is as .clang-format makes it.
tools/check-format.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build=build/sanitize
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMINIGAMES_SANITIZE=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300

# The threaded code again under ThreadSanitizer: only the suites that start worker threads.
tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=thread \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DMINIGAMES_BENCH=OFF
cmake --build "$tsan" -j "$jobs" --target platform_tests tools_tests bundles_tests gamesframework_tests voxel_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
"$tsan/tests/platform/platform_tests" --gtest_filter='HttpStream*:HttpClient*:HttpWorker*:SoftwareRaster*:RenderingScene*:RenderingOverlay*:ParticleDrawing*'
"$tsan/tests/tools/tools_tests" --gtest_filter='ContentPacker*'
"$tsan/tests/bundles/bundles_tests" --gtest_filter='HTTPDownloader*:DownloadRequest*:AssetRequestManager*'
"$tsan/tests/gamesframework/gamesframework_tests" --gtest_filter='Worker*'
"$tsan/tests/games/voxel/voxel_tests" --gtest_filter='VoxelWorldThreadedLoad.*'

fuzz=build/fuzz
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMINIGAMES_FUZZ=ON -DMINIGAMES_TESTS=OFF -DMINIGAMES_BENCH=OFF
cmake --build "$fuzz" -j "$jobs" --target game_metadata_fuzz catalog_fuzz wav_decoder_fuzz world_file_fuzz stored_settings_fuzz piano_song_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each target starts from its seeds in a scratch copy, runs for a bounded time and fails on any finding.
fuzz_target() {
  local target=$1 seeds=$2
  shift 2
  mkdir -p "$work/$target"
  cp "$seeds"/* "$work/$target"/
  "$fuzz/tests/fuzz/$target" "$work/$target" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$work/" -print_final_stats=1 "$@"
}
fuzz_target game_metadata_fuzz tests/fuzz/metadata-corpus -dict=tests/fuzz/json.dict
fuzz_target catalog_fuzz tests/fuzz/catalog-corpus -dict=tests/fuzz/json.dict
fuzz_target wav_decoder_fuzz tests/fuzz/wav-corpus
fuzz_target world_file_fuzz tests/fuzz/world-corpus
fuzz_target stored_settings_fuzz tests/fuzz/settings-corpus -dict=tests/fuzz/json.dict
fuzz_target piano_song_fuzz tests/fuzz/song-corpus -dict=tests/fuzz/json.dict
