#!/usr/bin/env bash
# Prints how many compiler and test jobs this machine holds: TEMBOLARIA_JOBS when set, otherwise
# the cores, as far as the memory available now gives each job about 1.5 GB (the in-game tests'
# translation units need that much), and at least one.
set -euo pipefail
if [ -n "${TEMBOLARIA_JOBS:-}" ]; then
  if ! [[ "$TEMBOLARIA_JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "TEMBOLARIA_JOBS wants a positive number, not '$TEMBOLARIA_JOBS'" >&2
    exit 2
  fi
  echo "$TEMBOLARIA_JOBS"
  exit 0
fi
cores=$(nproc 2>/dev/null || echo 1)
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$available_kb" ]; then
  by_memory=$(( available_kb / (1536 * 1024) ))
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
