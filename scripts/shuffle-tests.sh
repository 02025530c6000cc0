#!/usr/bin/env bash
# Runs every test program once with all its tests in one process, in a shuffled order, so tests that
# lean on each other's leftovers show. Usage: scripts/shuffle-tests.sh BUILD_DIR [SEED]
# The seed (default: the day of the year) is printed; the same seed repeats the same order. The
# programs run side by side, as many at once as scripts/jobs.sh gives (TEMBOLARIA_JOBS overrides),
# the longest first when ctest has timed them; a failing program's whole output is printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: shuffle-tests.sh BUILD_DIR [SEED]}" && pwd)
seed=${2:-$((10#$(date +%j)))}
jobs=$("$root/scripts/jobs.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=()
for program in "$build"/tests/test_*; do
  [ -f "$program" ] && [ -x "$program" ] && programs+=("$program")
done
[ ${#programs[@]} -gt 0 ] || { echo "shuffle-tests: no test programs in $build/tests" >&2; exit 1; }

# Longest first, from ctest's timings of each program's tests: the slow programs then start at once
# rather than last. Without timings the order is by name.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ -f "$costs" ]; then
  for program in "${programs[@]}"; do
    total=$("$program" --gtest_list_tests 2>/dev/null \
      | awk -v costs="$costs" '
          BEGIN {
            while ((getline line < costs) > 0) {
              n = split(line, f, " ")
              if (n >= 3) { name = line; sub(/ [^ ]+ [^ ]+$/, "", name); cost[name] = f[n] }
            }
          }
          /^[^ ]/ { suite = $1 }
          /^  / {
            # ctest names a value-parameterised test by its value, as gtest_discover_tests does.
            t = $0; sub(/^  /, "", t)
            if (match(t, /  # GetParam\(\) = /)) {
              value = substr(t, RSTART + RLENGTH); t = substr(t, 1, RSTART - 1); sub(/\/[0-9]+$/, "/" value, t)
            }
            sum += cost[suite t]
          }
          END { printf "%d", sum * 1000 }')
    echo "${total:-0} $program"
  done | sort -rn | awk '{ print $2 }' >"$work/order"
  mapfile -t programs <"$work/order"
fi

echo "shuffle-tests: ${#programs[@]} programs, $jobs at a time, --gtest_shuffle --gtest_random_seed=$seed"
start=$SECONDS
run() {
  local program=$1 name
  name=$(basename "$program")
  local began=$SECONDS rc=0
  (cd "$build/tests" && exec "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1) \
    >"$work/$name.log" 2>&1 </dev/null || rc=$?
  echo "$rc $((SECONDS - began))" >"$work/$name.rc"
}
running=0
for program in "${programs[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run "$program" &
  running=$((running + 1))
done
wait || true

failed=()
for program in "${programs[@]}"; do
  name=$(basename "$program")
  read -r rc took <"$work/$name.rc" || { rc=unknown; took=?; }
  if [ "$rc" = 0 ]; then
    echo "shuffle-tests: $name passed ($took s)"
  else
    echo "shuffle-tests: $name FAILED (exit $rc, $took s), seed $seed; its whole output:"
    cat "$work/$name.log"
    echo "shuffle-tests: end of $name"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "shuffle-tests: failed with seed $seed: ${failed[*]}" >&2
  echo "shuffle-tests: repeat one with: (cd $build/tests && ./PROGRAM --gtest_shuffle --gtest_random_seed=$seed)" >&2
  exit 1
fi
echo "shuffle-tests: every test program passed in one process (seed $seed, $((SECONDS - start)) s)"
