#!/usr/bin/env bash
# Prints how many compiler and test jobs this machine holds: TEMBOLARIA_JOBS when set, otherwise
# the cores, as far as the memory available now gives each job about 1.5 GB (the in-game tests'
# translation units need that much), and at least one. scripts/jobs.sh [MB_PER_JOB] asks for
# another share of memory per job (the fuzz runs cap each target at 2 GB); TEMBOLARIA_JOBS, when
# set, still bounds the answer.
set -euo pipefail
per_job_mb=${1:-1536}
if ! [[ "$per_job_mb" =~ ^[1-9][0-9]*$ ]]; then
  echo "jobs.sh wants megabytes per job as a positive number, not '$per_job_mb'" >&2
  exit 2
fi
if [ -n "${TEMBOLARIA_JOBS:-}" ]; then
  if ! [[ "$TEMBOLARIA_JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "TEMBOLARIA_JOBS wants a positive number, not '$TEMBOLARIA_JOBS'" >&2
    exit 2
  fi
  cores=$TEMBOLARIA_JOBS
else
  cores=$(nproc 2>/dev/null || echo 1)
fi
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
jobs=$cores
# TEMBOLARIA_JOBS is the user's choice for compiler jobs: only a larger share per job trims it.
if [ -n "$available_kb" ] && { [ -z "${TEMBOLARIA_JOBS:-}" ] || [ "$per_job_mb" -gt 1536 ]; }; then
  by_memory=$(( available_kb / (per_job_mb * 1024) ))
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
