#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in a tree of their own and runs each one a
# fixed number of times on its seed corpus; any finding fails. scripts/fuzz.sh [--build|--run] [RUNS]
# --build only installs clang and builds, --run only runs what was built; by default both.
# TEMBOLARIA_FUZZ_BUILD names the tree (default build-fuzz), TEMBOLARIA_JOBS the compiler jobs
# (scripts/jobs.sh). The targets run side by side, the slowest first, as many at once as
# TEMBOLARIA_FUZZ_JOBS says (default: scripts/jobs.sh with 2 GB a target, each one's memory cap);
# the seed corpora are left unchanged.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
step=all
case "${1:-}" in --build) step=build; shift ;; --run) step=run; shift ;; esac
runs=${1:-${TEMBOLARIA_FUZZ_RUNS:-4000}}
build=${TEMBOLARIA_FUZZ_BUILD:-$root/build-fuzz}

if [ "$step" != run ]; then
    fuzzer_runtime() {
        local rt
        rt=$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null || true)
        [ -f "$rt" ] || rt=$(clang++ -print-runtime-dir 2>/dev/null)/libclang_rt.fuzzer-x86_64.a
        [ -f "$rt" ]
    }
    if ! command -v clang++ >/dev/null || ! fuzzer_runtime; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq clang libclang-rt-dev >/dev/null 2>&1 || apt-get install -y -qq clang libclang-rt-14-dev >/dev/null
    fi

    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    # -O1 with line tables: quick to build, fast enough to run, and findings name their lines.
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
        -DTEMBOLARIA_FUZZ=ON -DTEMBOLARIA_TESTS=OFF -DTEMBOLARIA_BENCH=OFF "${launcher[@]}" >/dev/null
    build=$(cd "$build" && pwd)
    # Only the libraries the targets link are built.
    cmake --build "$build" -j"$("$root/scripts/jobs.sh")" --target fuzz_all
fi
[ "$step" = build ] && exit 0
build=$(cd "$build" && pwd)

jobs=${TEMBOLARIA_FUZZ_JOBS:-$("$root/scripts/jobs.sh" 2048)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "TEMBOLARIA_FUZZ_JOBS wants a positive number, not '$jobs'" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The whole-catalogue and whole-game targets take minutes; they start first so the rest fill in
# beside them.
targets=()
for name in catalogue tutorial session_file; do
    [ -x "$build/fuzz/fuzz_$name" ] && targets+=("$build/fuzz/fuzz_$name")
done
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    case "${target##*/fuzz_}" in catalogue | tutorial | session_file) continue ;; esac
    targets+=("$target")
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets in $build/fuzz" >&2; exit 1; }

# One target: its verdict goes to $work/NAME.verdict, its whole output to $work/NAME.log.
fuzz_one() {
    local target=$1 name=${1##*/fuzz_}
    local seeds="$root/fuzz/corpus/$name" start=$SECONDS
    # Each target runs in an empty folder of its own, which must stay empty: a target writes only
    # under its temporary root.
    mkdir -p "$work/$name" "$work/artifacts-$name" "$work/cwd-$name"
    # The whole-game targets are slow per input: fewer runs keep CI short.
    local target_runs=$runs
    case "$name" in session_file) target_runs=$(( runs / 8 > 0 ? runs / 8 : 1 )) ;; esac
    case "$name" in scripted_events) target_runs=$(( runs / 4 > 0 ? runs / 4 : 1 )) ;; esac
    # New inputs go to the scratch corpus; the committed seeds are only read.
    if (cd "$work/cwd-$name" && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        exec "$target" -runs="$target_runs" -max_len=65536 -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts-$name/" "$work/$name" "$seeds" >"$work/$name.log" 2>&1 </dev/null); then
        if [ -n "$(ls -A "$work/cwd-$name")" ]; then
            {
                echo "fuzz $name: wrote into its working folder:"
                (cd "$work/cwd-$name" && find . -mindepth 1 | head -n 20)
            } >"$work/$name.verdict"
            return
        fi
        echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') runs, clean ($((SECONDS - start)) s)" \
            >"$work/$name.clean"
    else
        {
            echo "fuzz $name: FINDING ($((SECONDS - start)) s)"
            tail -n 60 "$work/$name.log"
            ls "$work/artifacts-$name" || true
        } >"$work/$name.verdict"
    fi
}

echo "fuzz: ${#targets[@]} targets, $jobs at a time"
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
wait || true

failed=()
for target in "${targets[@]}"; do
    name=${target##*/fuzz_}
    if [ -f "$work/$name.clean" ] && [ ! -f "$work/$name.verdict" ]; then
        cat "$work/$name.clean"
    else
        if [ -f "$work/$name.verdict" ]; then cat "$work/$name.verdict"; else echo "fuzz $name: did not finish"; tail -n 60 "$work/$name.log" 2>/dev/null || true; fi
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz findings in: ${failed[*]}"
    exit 1
fi
