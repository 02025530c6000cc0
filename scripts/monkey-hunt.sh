#!/usr/bin/env bash
# The longer hunt: scripts/monkey.sh over many seeds, new players and full circuses at 480 x 320 and
# 960 x 640 in turn, a few at a time, until the time is up. Best run on the sanitizer build.
#
#   scripts/monkey-hunt.sh [--build DIR] [--minutes N] [--jobs N] [--frames N] [--first-seed N]
#
# Every failure is printed as it happens and keeps its run under DIR/monkey-failures (see
# scripts/monkey.sh); the exit status is 1 when any run failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan
minutes=30
jobs=3
frames=4000
seed=$(( $(date +%s) % 100000 * 10 ))

while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --minutes) minutes=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --frames) frames=$2; shift 2 ;;
        --first-seed) seed=$2; shift 2 ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) echo "monkey-hunt: unknown argument $1" >&2; exit 2 ;;
    esac
done

results=$(mktemp -d "${TMPDIR:-/tmp}/tembolaria-hunt-XXXXXX")
trap 'rm -rf "$results"' EXIT
deadline=$(( $(date +%s) + minutes * 60 ))
kinds=("new 480x320" "full 960x640" "full 480x320" "new 960x640")
runs=0
echo "monkey-hunt: $build, $minutes min, $jobs at a time, $frames frames, seeds from $seed"
while [ "$(date +%s)" -lt "$deadline" ]; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    read -r player size <<< "${kinds[$((runs % ${#kinds[@]}))]}"
    out="$results/$runs.out"
    ("$root/scripts/monkey.sh" --build "$build" --seed "$seed" --frames "$frames" --size "$size" \
        --player "$player" > "$out" 2>&1 || grep -a 'FAILED\|replay:' "$out") &
    runs=$((runs + 1))
    seed=$((seed + 1))
done
wait
failed=$(grep -l 'FAILED' "$results"/*.out 2>/dev/null | wc -l)
echo "monkey-hunt: $runs runs, $failed failed"
[ "$failed" -eq 0 ]
