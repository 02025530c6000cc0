#!/usr/bin/env bash
# Renders every screen of the game at 480x320, 960x640 and 1280x800 and writes one HTML page with
# the pictures side by side: scripts/gallery.sh [BUILD_DIR] [OUT_DIR] [NAME...]
#
# Each tests/data/gallery/NAME.events plays a path through the game against the local game server,
# from a fresh cache. Its points are written for a 960 x 640 window and scaled to the other sizes;
# NAME@480.events or NAME@1280.events replaces it at that width where the layouts differ. Header
# lines of the events file say what the run needs (a point written as "N%" is that share of the
# window's width or height, at every size):
#   # gallery: TITLE            what the run shows (the page's heading)
#   # player: new|returning     a first start (welcome, tutorial) or a returning player (default)
#   # level: N                  the returning player's level (default 1)
#   # points: N                 the returning player's points (default 0)
#   # rome: FILE                the returning player's Rome session, a file beside the events files
#                               (@STAMP@ stands for the clock's stamp); default: the starter layout
#   # reward: N                 the returning player took day N's daily reward a day ago (default:
#                               day 1 today, so no reward dialog)
#   # social: in               the player is logged in to the social network (its friends listed)
#   # ship: N                   the returning player has bought the ship's first N parts (8: the
#                               whole ship, which New York asks for); default none
#   # bolts: N                  the returning player's bolts (default 0)
#   # frames: N                 how long the run lasts (default: 30 frames after the last event)
# GALLERY_SIZES="800x480 854x480 1024x600" renders other window sizes instead of the three (a file
# NAME@W.events is used at width W when there is one).
# Each "screenshot FILE.png  # what it shows" line becomes one row of the page.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
out=$(realpath -m "${2:-$build/gallery}")
shift $(( $# > 2 ? 2 : $# )) || true
only=("$@")
data="$root/tests/data/gallery"
read -r -a sizes <<<"${GALLERY_SIZES:-480x320 960x640 1280x800}"
clock=1767000000000
# The game's clock stamps are the low 32 bits of the milliseconds, read as signed.
stamp_of() { local t=$(( $1 & 0xffffffff )); echo $(( t >= 0x80000000 ? t - 0x100000000 : t )); }
stamp=$(stamp_of "$clock")
yesterday=$(stamp_of $(( clock - 25 * 3600 * 1000 )))
jobs=${GALLERY_JOBS:-3}

for tool in "$build/tembolaria" "$build/tools/devserver/devserver"; do
  [[ -x "$tool" ]] || { echo "gallery: $tool is missing; build first" >&2; exit 1; }
done
# A run of some names keeps the other runs' pictures from before.
(( ${#only[@]} )) || rm -rf "$out"
rm -rf "$out/runs/server" "$out/runs/port"
mkdir -p "$out/runs"

# The local game server, on a port the system chooses, for the whole gallery.
"$build/tools/devserver/devserver" --content "$build/package" --data "$out/runs/server" --port 0 \
  --port-file "$out/runs/port" --log "$out/runs/server.log" >"$out/runs/server.out" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -s "$out/runs/port" ]] && break; sleep 0.1; done
[[ -s "$out/runs/port" ]] || { echo "gallery: the game server did not start" >&2; exit 1; }
url="http://127.0.0.1:$(cat "$out/runs/port")"

header() { sed -n "s/^# $2: *//p" "$1" | head -1; }

# A returning player: today's reward taken, the first-city tutorial done, Rome as FILE says, the
# ship's first SHIP parts bought (the parts' order in the catalogue runs 1 to 8).
write_save() {
  local cache=$1 level=$2 rome=$3 day=${4:-1} points=${5:-0} ship=$6 bolts=$7 when=$stamp extra=""
  [[ -z "$4" ]] || when=$yesterday
  [[ -z "$bolts" ]] || bolts=',"bolts":"'"$bolts"'"'
  [[ -z "$ship" ]] || extra=',"lastPurchasedShipItemIndex":"'"$ship"'"'
  mkdir -p "$cache/OwnerSession"
  printf '%s' '{"gameScores":{"points":"'"$points"'","ticketStubs":"5000","gems":"60","level_id":"'"$level"'",' \
    '"currentCity":"1","currentVersion":"2.0.0"'"$bolts"'},"rewardsData":{"rewarded_day":"'"$day"'",' \
    '"reward_timestamp":"'"$when"'"},"completedQuests":[]'"$extra"'}' >"$cache/OwnerSession/SessionInfo.json"
  if [[ -n "$rome" ]]; then
    sed "s/@STAMP@/$stamp/g" "$data/$rome" >"$cache/OwnerSession/romeSession.json"
  else
    sed "s/@STAMP@/$stamp/g" "$data/rome-starter.json" >"$cache/OwnerSession/romeSession.json"
  fi
}

# Scales the points of an events file written for BW x BH (default 960 x 640) to W x H. A point
# written as a percentage ("50%") is that share of the window's width or height, at any size.
scale_events() {
  awk -v sx="$(( $2 ))" -v sy="$(( $3 ))" -v bx="${4:-960}" -v by="${5:-640}" '
    function share(v, size) { return int(substr(v, 1, length(v) - 1) * size / 100 + 0.5) }
    function px(v) { return v ~ /%$/ ? share(v, sx) : int(v * sx / bx + 0.5) }
    function py(v) { return v ~ /%$/ ? share(v, sy) : int(v * sy / by + 0.5) }
    /^[[:space:]]*(#|$)/ { print; next }
    {
      comment = ""; line = $0; at = index(line, "#")
      if (at) { comment = substr(line, at); line = substr(line, 1, at - 1) }
      n = split(line, f, " ")
      if (f[2] == "tap" || f[2] == "press" || f[2] == "move" || f[2] == "release" || f[2] == "wheel") {
        f[3] = px(f[3]); f[4] = py(f[4])
      } else if (f[2] == "drag") {
        f[3] = px(f[3]); f[4] = py(f[4]); f[5] = px(f[5]); f[6] = py(f[6])
      }
      s = f[1]; for (i = 2; i <= n; ++i) s = s " " f[i]
      print s (comment == "" ? "" : "  " comment)
    }' "$1"
}

# The view points of a window: a width the game lays out for as it is, another the nearest of them
# (the wider on a tie) with the height scaled alike, as the program does.
layout_size() {
  local w=$1 h=$2 best=480 k d bd
  for k in 480 800 854 960 1024 1280; do
    d=$(( k > w ? k - w : w - k )); bd=$(( best > w ? best - w : w - best ))
    if (( d <= bd )); then best=$k; fi
  done
  if (( best == w )); then echo "$w $h"; else echo "$best $(( (h * best * 2 / w + 1) / 2 ))"; fi
}
# The height a NAME@W.events file is written for.
file_height() { case $1 in 480) echo 320;; 800|854) echo 480;; 1024) echo 600;; 1280) echo 800;; *) echo 640;; esac; }

run_one() {
  local name=$1 size=$2 w h
  read -r w h <<<"$(layout_size "${2%x*}" "${2#*x}")"
  local src="$data/$name.events" dir="$out/runs/$name-$size"
  rm -rf "$dir"
  mkdir -p "$dir"
  if [[ -f "$data/$name@$w.events" ]]; then
    scale_events "$data/$name@$w.events" "$w" "$h" "$w" "$(file_height "$w")" >"$dir/run.events"
  else
    scale_events "$src" "$w" "$h" >"$dir/run.events"
  fi
  local player level rome frames reward
  player=$(header "$src" player); level=$(header "$src" level); rome=$(header "$src" rome)
  reward=$(header "$src" reward)
  frames=$(header "$src" frames)
  if [[ -z "$frames" ]]; then
    frames=$(awk '/^[[:space:]]*[0-9]/ { if ($1 > m) m = $1 } END { print m + 30 }' "$dir/run.events")
  fi
  [[ "${player:-returning}" == new ]] || write_save "$dir/cache" "${level:-1}" "$rome" "$reward" \
    "$(header "$src" points)" "$(header "$src" ship)" "$(header "$src" bolts)"
  if [[ "$(header "$src" social)" == in ]]; then
    mkdir -p "$dir/cache" && printf 'logged in\n' >"$dir/cache/social-account.txt"
  fi
  (cd "$dir" && "$build/tembolaria" --headless --size "$size" --frames "$frames" --clock "$clock" \
    --cache cache --cloud cloud --package "$build/package" --server "$url" --events run.events \
    >run.log 2>&1) || echo "gallery: $name at $size ended with $? (see $dir/run.log)" >&2
}

all=() names=()
for f in "$data"/*.events; do
  n=$(basename "$f" .events)
  [[ "$n" == *@* ]] && continue
  all+=("$n")
  if (( ${#only[@]} )); then [[ " ${only[*]} " == *" $n "* ]] || continue; fi
  names+=("$n")
done

# Runs go in batches of $jobs (the server is a child too, so no "wait -n" here).
pids=()
for n in "${names[@]}"; do
  for s in "${sizes[@]}"; do
    run_one "$n" "$s" &
    pids+=($!)
    if (( ${#pids[@]} >= jobs )); then wait "${pids[@]}" || true; pids=(); fi
  done
done
(( ${#pids[@]} == 0 )) || wait "${pids[@]}" || true

# The page: one section per run, one row per screenshot, the three sizes side by side.
esc() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g'; }
{
  echo '<!doctype html><html><head><meta charset="utf-8"><title>Tembolaria: every screen</title>'
  echo '<style>body{font:14px sans-serif;background:#222;color:#eee}td{vertical-align:top;padding:4px}'
  echo 'img{border:1px solid #555;display:block}h2{margin-top:32px}.what{color:#fc6}</style></head><body>'
  echo "<h1>Every screen at ${sizes[*]}</h1><p>Generated by scripts/gallery.sh from tests/data/gallery.</p>"
  for n in "${all[@]}"; do
    src="$data/$n.events"
    echo "<h2 id=\"$n\">$(header "$src" gallery | esc) <small>($n)</small></h2><table>"
    grep -E '^[[:space:]]*[0-9]+[[:space:]]+screenshot' "$src" | while read -r _ _ shot rest; do
      what=$(printf '%s' "$rest" | sed 's/^[[:space:]]*#[[:space:]]*//' | esc)
      echo "<tr><td colspan=3 class=what>$shot: $what</td></tr><tr>"
      for s in "${sizes[@]}"; do
        pic="runs/$n-$s/$shot"
        if [[ -f "$out/$pic" ]]; then
          echo "<td>$s<br><a href=\"$pic\"><img src=\"$pic\" width=\"${s%x*}\"></a></td>"
        else
          echo "<td>$s<br>(no picture: see runs/$n-$s/run.log)</td>"
        fi
      done
      echo "</tr>"
    done
    echo "</table>"
  done
  echo '</body></html>'
} >"$out/index.html"
echo "gallery: $out/index.html"
