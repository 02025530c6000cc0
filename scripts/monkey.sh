#!/usr/bin/env bash
# The monkey: the real program, headless against the local game server, driven by a seeded random
# events file (taps biased toward the game's buttons and objects, drags, wheel steps, the back key,
# focus lost and back, a close at the very end), then started once more on what it saved.
#
#   scripts/monkey.sh [--build DIR] [--seed N] [--frames N] [--size WxH] [--player new|full]
#                     [--stall SECONDS] [--keep DIR] [--events FILE]
#
# A run fails on a sanitizer report, a crash or a non-zero exit, a frame that does not come within
# --stall seconds, or session files that the next start does not load. A failed run prints its seed
# and keeps its folder (events file, logs, cache) under --keep; --events FILE replays a kept file.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
seed=1
frames=3000
size=960x640
player=new
stall=20
keep=""
replay=""
readonly clock=1767000000000

while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --frames) frames=$2; shift 2 ;;
        --size) size=$2; shift 2 ;;
        --player) player=$2; shift 2 ;;
        --stall) stall=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        --events) replay=$2; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        *) echo "monkey: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$player" in new|full) ;; *) echo "monkey: --player is new or full" >&2; exit 2 ;; esac
width=${size%x*}
height=${size#*x}
[ -z "$keep" ] && keep=$build/monkey-failures
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}

name="$player-$size-seed$seed"
work=$(mktemp -d "${TMPDIR:-/tmp}/tembolaria-monkey-XXXXXX")
server_pid=""
game_pid=""
finish() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

fail() {
    mkdir -p "$keep"
    rm -rf "${keep:?}/$name"
    cp -r "$work" "$keep/$name"
    echo "monkey: FAILED $name: $1"
    echo "monkey: seed $seed, kept in $keep/$name; replay: $0 --build $build --size $size --player $player --frames $frames --events $keep/$name/monkey.events"
    exit 1
}

# ---- the events: a 31-bit linear congruential generator, the same draws on every machine
rng=$seed
draw() {  # draw N: a number in [0, N)
    rng=$(( (rng * 1103515245 + 12345) & 0x7fffffff ))
    r=$(( (rng >> 8) % $1 ))
}
# Where the game's buttons and objects sit on a 960 x 640 window: the right column (free bananas,
# Design, City, Shop), the quest column, the balances' plus buttons, the corner's panel and bar
# buttons, the dialogs' button rows and corners, the starter objects and the map's middle, and the
# act's mode, level and card buttons, and the tutorial card's OK; the buttons of the dialogs that
# hold the screen longest, and the objects, twice over.
spots=(905,160 905,267 900,385 895,590 38,130 38,200 38,268 38,336 38,404 462,80 698,80 835,85
       53,563 150,563 243,563 100,597 375,468 585,468 480,468 735,150 720,130 480,500 641,158
       641,250 641,340 480,360 620,420 350,418 300,300 700,300 340,430 640,430 120,220 480,320
       60,60 900,600 240,580 743,514
       743,514 743,514 375,468 585,468 375,468 585,468 620,420 350,418 480,360)
point() {
    draw 100
    if [ "$r" -lt 65 ]; then
        draw ${#spots[@]}
        local spot=${spots[$r]}
        draw 21; local dx=$((r - 10))
        draw 21; local dy=$((r - 10))
        px=$(( ${spot%,*} * width / 960 + dx ))
        py=$(( ${spot#*,} * height / 640 + dy ))
        [ "$px" -lt 0 ] && px=0
        [ "$py" -lt 0 ] && py=0
        [ "$px" -ge "$width" ] && px=$((width - 1))
        [ "$py" -ge "$height" ] && py=$((height - 1))
    else
        draw "$width"; px=$r
        draw "$height"; py=$r
    fi
}
generate() {
    echo "# scripts/monkey.sh --seed $seed --frames $frames --size $size --player $player"
    local f=2
    while :; do
        draw 20; f=$((f + 1 + r))
        [ "$f" -ge $((frames - 60)) ] && break
        draw 100
        if [ "$r" -lt 60 ]; then
            point; echo "$f tap $px $py"
        elif [ "$r" -lt 75 ]; then
            point; local x0=$px y0=$py
            point; draw 20; local n=$((3 + r))
            echo "$f drag $x0 $y0 $px $py $n"; f=$((f + n + 1))
        elif [ "$r" -lt 80 ]; then
            point; draw 6; local steps=$((r < 3 ? r - 3 : r - 2))
            echo "$f wheel $px $py $steps"
        elif [ "$r" -lt 85 ]; then
            echo "$f back"
        elif [ "$r" -lt 88 ]; then
            draw 40; echo "$f focus lost"; f=$((f + 2 + r)); echo "$f focus back"
        elif [ "$r" -lt 90 ]; then
            point; local x0=$px y0=$py
            point
            echo "$f ctrl down"; echo "$((f + 1)) drag $x0 $y0 $px $py 8"; echo "$((f + 11)) ctrl up"
            f=$((f + 12))
        else
            point; echo "$f press $px $py"
            local x0=$px y0=$py
            point; echo "$((f + 2)) move $(( (x0 + px) / 2 )) $(( (y0 + py) / 2 ))"
            echo "$((f + 4)) release $px $py"; f=$((f + 5))
        fi
    done
    echo "$((frames - 1)) close"
}

# ---- the player
stamp=$(( clock & 0xffffffff ))
[ "$stamp" -ge 2147483648 ] && stamp=$((stamp - 4294967296))
mkdir -p "$work/cache" "$work/cloud"
if [ "$player" = full ]; then
    mkdir -p "$work/cache/OwnerSession"
    sed "s/@STAMP@/$stamp/g" "$root/tests/data/monkey/full-circus-info.json" > "$work/cache/OwnerSession/SessionInfo.json"
    sed "s/@STAMP@/$stamp/g" "$root/tests/data/monkey/full-circus-rome.json" > "$work/cache/OwnerSession/romeSession.json"
fi
if [ -n "$replay" ]; then
    cp "$replay" "$work/monkey.events" || exit 2
else
    generate > "$work/monkey.events"
fi

# ---- the local game server
"$build/tools/devserver/devserver" --data "$work/server" --content "$build/package" --port 0 \
    --port-file "$work/port" > "$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
    [ -s "$work/port" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/port" ] || fail "the game server did not start"
url="http://127.0.0.1:$(cat "$work/port")"

run_game() {  # run_game LOG FRAMES [EVENTS]
    local log=$1 count=$2 events=${3:-}
    local args=(--headless --size "$size" --frames "$count" --clock "$clock" --cache "$work/cache"
                --cloud "$work/cloud" --package "$build/package" --server "$url")
    [ -n "$events" ] && args+=(--events "$events")
    "$build/tembolaria" "${args[@]}" > "$log" 2>&1 &
    game_pid=$!
    # The watchdog: every event played is logged with its frame, and the events come at least
    # every few dozen frames; a log that stands still for --stall seconds is a hung frame.
    local last="" idle=0 now
    hung=""
    while kill -0 "$game_pid" 2>/dev/null; do
        sleep 1
        now=$(tail -c 65536 "$log" | grep -ao 'events: frame [0-9]*' | tail -1)
        [ -z "$events" ] && now=$(wc -c < "$log")
        if [ "$now" = "$last" ]; then
            idle=$((idle + 1))
            if [ "$idle" -ge "$stall" ]; then
                hung="no frame for $stall s after ${now:-the start}"
                kill -KILL "$game_pid" 2>/dev/null
                break
            fi
        else
            idle=0
            last=$now
        fi
    done
    wait "$game_pid"
    status=$?
    game_pid=""
}
check_run() {  # check_run LOG WHAT
    [ -n "$hung" ] && fail "$2: $hung"
    grep -aq -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$1" &&
        fail "$2: a sanitizer report ($(grep -a -m1 -e 'ERROR: ' -e 'runtime error:' "$1"))"
    [ "$status" -eq 0 ] || fail "$2: exit status $status"
}

run_game "$work/monkey.log" "$frames" "$work/monkey.events"
check_run "$work/monkey.log" "the monkey run"
saved=$(grep -a 'session saved: city' "$work/monkey.log" | tail -1)

# ---- the next start loads what the run saved
run_game "$work/next.log" 300
check_run "$work/next.log" "the next start"
loaded=$(grep -a 'session loaded: ' "$work/next.log" | tail -1)
[ -n "$loaded" ] || fail "the next start loaded no session"
grep -aq 'alert: If you lost your game progress' "$work/next.log" && fail "the next start found its session unreadable"
if [ -n "$saved" ]; then
    city=$(sed -E 's/.*session saved: city ([0-9]+), ([0-9]+) objects.*/\1/' <<< "$saved")
    count=$(sed -E 's/.*session saved: city ([0-9]+), ([0-9]+) objects.*/\2/' <<< "$saved")
    grep -aqE "session loaded: city $city, .*, $count objects" <<< "$loaded" ||
        fail "saved \"$saved\" but the next start: \"$loaded\""
fi
played=$(grep -ac '^events: frame' "$work/monkey.log")
early=$(grep -a -m1 -o 'the run ended before frame [0-9]*' "$work/monkey.log")
states=$(grep -ac '^state ' "$work/monkey.log")
echo "monkey: $name passed ($played events played${early:+, $early}; $states state changes; ${saved:-nothing saved})"
