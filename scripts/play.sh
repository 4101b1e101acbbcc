#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window where there is a display,
# otherwise headless, printing what happened. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/bootstrap.sh

build_dir=${TIDORA_BUILD_DIR:-build-release}
# One job per core, within the free memory (an optimised compile needs about 1 GB at most).
jobs=$(./scripts/jobs.sh 1024)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDORA_BENCHMARKS=OFF
cmake --build "$build_dir" -j"$jobs" --target tidora

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$build_dir/tidora" --has-window >/dev/null 2>&1; then
  exec "$build_dir/tidora" "$@"
fi
# Headless, the play-through plays three levels from the menu, as a player would.
exec "$build_dir/tidora" --headless --levels 3 "$@"
