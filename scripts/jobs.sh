#!/usr/bin/env bash
# Prints how many build jobs this machine can run at once: one per core, as far as the memory that
# is free now allows. Usage: scripts/jobs.sh [MiB per job] (default 1024). TIDORA_JOBS overrides.
set -euo pipefail

if [ -n "${TIDORA_JOBS:-}" ]; then
  echo "$TIDORA_JOBS"
  exit 0
fi

mib_per_job=${1:-1024}
cores=$(nproc 2>/dev/null || echo 2)
available_kib=$(awk '/^MemAvailable:/ {print $2; found=1} END {if (!found) print 0}' /proc/meminfo 2>/dev/null || echo 0)
if [ "$available_kib" -le 0 ]; then
  available_kib=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
fi
by_memory=$(( available_kib / 1024 / mib_per_job ))

jobs=$cores
[ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
