#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/bootstrap.sh

build_dir=${TIDORA_TEST_BUILD_DIR:-build-test}
# One job per core, within the free memory (a sanitizer compile or test needs about 2 GB at most).
jobs=$(./scripts/jobs.sh 2048)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDORA_SANITIZE=ON
cmake --build "$build_dir" -j"$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Every reader of outside text, fed a fixed number of generated inputs.
./scripts/fuzz.sh --runs "${TIDORA_FUZZ_RUNS:-2000}" --jobs "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs"
# Every shipped level keeps the level rules, and every cup is proved solvable.
"$build_dir/tidora" levels check --solutions 0

# The browser build, driven in headless Chromium and compared with the desktop program just built.
# TIDORA_SKIP_WEB=1 leaves it out (a quicker round while working on something else).
if [ "${TIDORA_SKIP_WEB:-0}" != 1 ]; then
  TIDORA_DESKTOP_PROGRAM=${TIDORA_DESKTOP_PROGRAM:-$build_dir/tidora} ./scripts/web.sh --test
fi
