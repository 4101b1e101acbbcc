#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs them on seed corpora made from assets/ and fuzz/seeds/.
#
#   scripts/fuzz.sh [--seconds N | --runs N] [--jobs N] [TARGET...]
#
#   --seconds N   run each target for N seconds (default 60); new inputs are kept in
#                 build-fuzz/corpus/<target> for the next run
#   --runs N      run each target for exactly N inputs from a fixed seed, on a fresh corpus (the
#                 test command's short step)
#   --jobs N      targets run at the same time (default: cores / 2, at most 3); the build uses every
#                 core the free memory allows (scripts/jobs.sh; TIDORA_JOBS sets it)
#   TARGET        fuzz_stored_document fuzz_content_file fuzz_catalog fuzz_animator
#                 fuzz_localization fuzz_image fuzz_sound fuzz_remote_value fuzz_touch_script
#                 (default: all)
#
# A target that crashes, leaks, trips a sanitizer or breaks one of its checks leaves the input in
# build-fuzz/crashes/<target>/ and makes the script exit non-zero. Each target's output is in
# build-fuzz/logs/<target>.log (<target>.runs.log for --runs).
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(fuzz_stored_document fuzz_content_file fuzz_catalog fuzz_animator fuzz_localization fuzz_image
             fuzz_sound fuzz_remote_value fuzz_touch_script)
seconds=60
runs=""
jobs=$(( $(nproc 2>/dev/null || echo 2) / 2 ))
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    fuzz_*) targets+=("$1"); shift ;;
    *) echo "fuzz: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt 3 ] && jobs=3

./scripts/bootstrap.sh

build_dir=${TIDORA_FUZZ_BUILD_DIR:-build-fuzz}
mkdir -p "$build_dir"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DTIDORA_FUZZ=ON \
  -DTIDORA_BENCHMARKS=OFF -DTIDORA_WINDOW=OFF > "$build_dir/configure.log" 2>&1 ||
  { cat "$build_dir/configure.log" >&2; exit 1; }
cmake --build "$build_dir" -j"$(./scripts/jobs.sh 2048)" --target "${targets[@]}"

# Seed corpora: the shipped content each reader reads, plus small generated files.
seeds_of() {
  local target=$1 out=$2
  rm -rf "$out" && mkdir -p "$out"
  case "$target" in
    fuzz_content_file) cp assets/scenes/*.json assets/ui/panels/*.json assets/ui/popups/*.json "$out"/
                       find assets/configs -name '*.json' -exec cp {} "$out"/ \; ;;
    fuzz_catalog) cp assets/catalog.json "$out"/ ;;
    fuzz_localization) cp assets/localization/*.json "$out"/ ;;
    fuzz_animator)
      # A clip library and the state machine that plays it, joined by a NUL byte.
      for clips in assets/ui/animation/*Clips.json; do
        local base=${clips%Clips.json}
        for controller in "$base.json" "${base}Animator.json"; do
          if [ -f "$controller" ]; then
            { cat "$clips"; printf '\0'; cat "$controller"; } > "$out/$(basename "$controller")"
          fi
        done
      done ;;
    fuzz_sound) cp tests/platform/audio/fixtures/*.ogg tests/platform/audio/fixtures/*.wav "$out"/ ;;
    fuzz_remote_value) cp assets/configs/gamecore/*.json "$out"/ ;;
  esac
  if [ -d "fuzz/seeds/$target" ]; then
    cp "fuzz/seeds/$target"/* "$out"/
  fi
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_target() {
  local target=$1
  local seeds="$build_dir/seeds/$target" corpus crashes="$build_dir/crashes/$target/"
  seeds_of "$target" "$seeds"
  mkdir -p "$crashes" "$build_dir/logs"
  local limits=(-rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=20 -max_len=65536 -print_final_stats=1
                -artifact_prefix="$crashes")
  if [ -n "$runs" ]; then
    corpus=$(mktemp -d)
    limits+=(-runs="$runs" -seed=1)
  else
    corpus="$build_dir/corpus/$target"
    mkdir -p "$corpus"
    limits+=(-max_total_time="$seconds")
  fi
  # Short runs log apart, so that one beside a long run does not write over its log.
  local log="$build_dir/logs/$target${runs:+.runs}.log"
  local status=0
  "$build_dir/fuzz/$target" "${limits[@]}" "$corpus" "$seeds" > "$log" 2>&1 || status=$?
  [ -n "$runs" ] && rm -rf "$corpus"
  local executed
  executed=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  if [ "$status" -eq 0 ]; then
    printf 'fuzz: %-22s ok, %s inputs\n' "$target" "${executed:-?}"
  else
    printf 'fuzz: %-22s FAILED (exit %s): see %s and %s\n' "$target" "$status" "$log" \
      "$crashes" >&2
    grep -m3 -E 'ERROR: |SUMMARY: |runtime error' "$log" >&2 || true
  fi
  return "$status"
}

failed=0
running=0
pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: at least one target failed" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran clean"
