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
# Each fuzz target with its seed corpus and, where it has one, its dictionary (in tests/fuzz/).
fuzz_runs=(
  "game_metadata_fuzz metadata-corpus json.dict"
  "catalog_fuzz catalog-corpus json.dict"
  "wav_decoder_fuzz wav-corpus"
  "world_file_fuzz world-corpus"
  "stored_settings_fuzz settings-corpus json.dict"
  "skeleton_fuzz skeleton-corpus skeleton.dict"
  "linavo_level_fuzz linavo-level-corpus json.dict"
  "pipoloop_level_fuzz pipoloop-level-corpus json.dict"
  "coloring_palette_fuzz palette-corpus json.dict"
  "piano_song_fuzz song-corpus json.dict"
  "voxel_blocks_fuzz voxel-blocks-corpus json.dict"
  "npc_list_fuzz npc-list-corpus json.dict"
  "drawing_file_fuzz drawing-corpus"
)
fuzz_targets=()
for run in "${fuzz_runs[@]}"; do fuzz_targets+=("${run%% *}"); done
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMINIGAMES_FUZZ=ON -DMINIGAMES_TESTS=OFF -DMINIGAMES_BENCH=OFF
cmake --build "$fuzz" -j "$jobs" --target "${fuzz_targets[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each target starts from its seeds in a scratch copy, runs for a bounded time and fails on any finding.
fuzz_target() {
  local target=$1 seeds=tests/fuzz/$2 dict=${3:-}
  mkdir -p "$work/$target"
  cp "$seeds"/* "$work/$target"/
  "$fuzz/tests/fuzz/$target" "$work/$target" -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$target-" -print_final_stats=1 ${dict:+-dict=tests/fuzz/$dict} >"$work/$target.log" 2>&1
}
# The targets run side by side; a failed target's whole log is shown.
pids=()
for run in "${fuzz_runs[@]}"; do
  # shellcheck disable=SC2086
  fuzz_target $run &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  target=${fuzz_targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$target: $(grep -a -m1 'stat::number_of_executed_units' "$work/$target.log" || echo done)"
  else
    echo "$target failed:"
    cat "$work/$target.log"
    failed=1
  fi
done
exit $failed
