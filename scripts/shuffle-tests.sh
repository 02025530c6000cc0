#!/usr/bin/env bash
# Runs every test program once with all its tests in one process, in a shuffled order, so tests that
# lean on each other's leftovers show. Usage: scripts/shuffle-tests.sh BUILD_DIR [SEED]
# The seed (default: the day of the year) is printed; the same seed repeats the same order.
set -euo pipefail
build=$(cd "${1:?usage: shuffle-tests.sh BUILD_DIR [SEED]}" && pwd)
seed=${2:-$((10#$(date +%j)))}
failed=()
for program in "$build"/tests/test_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "shuffle-tests: $(basename "$program") --gtest_shuffle --gtest_random_seed=$seed"
  if ! (cd "$build/tests" && "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1); then
    failed+=("$(basename "$program")")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "shuffle-tests: failed with seed $seed: ${failed[*]}" >&2
  exit 1
fi
echo "shuffle-tests: every test program passed in one process (seed $seed)"
