#!/usr/bin/env bash
# Every survival run must end: the person is beaten sooner or later, whether the bot
# fights or stands still. Plays survival with the fighting and the idle bot, every weapon
# slot, SEEDS seeds each, each capped at CAP simulated seconds, and prints the runs that
# hit the cap, the longest run and a count:
#   JOBS=5 scripts/survival-endings.sh build/stickfight [SEEDS=60] [CAP=1800]
# WEAPONS="13 0" limits the slots; BOTS="fight" the bots; JOBS sets the parallel runs.
set -euo pipefail
bin=${1:-build/stickfight}; seeds=${2:-60}; cap=${3:-1800}
jobs=${JOBS:-5}
weapons=${WEAPONS:-$(seq 0 20)}
bots=${BOTS:-fight idle}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

one() {  # bot weapon seed
  local data; data=$(mktemp -d -p "$work")
  local out rc=0
  out=$("$bin" --headless --offline --data-dir "$data" --mode survival --bot "$1" --player-weapon "$2" \
    --seed "$3" --seconds "$cap" 2>/dev/null) || rc=$?
  rm -rf "$data"
  local by secs
  by=$(grep -o '"stopped_by":"[^"]*"' <<<"$out" | cut -d'"' -f4)
  secs=$(grep -o '"simulated_seconds":[0-9.]*' <<<"$out" | cut -d: -f2)
  echo "$1 $2 $3 ${by:-none} ${secs:-0} $rc"
}
export -f one; export bin work cap

for b in $bots; do for w in $weapons; do for s in $(seq 1 "$seeds"); do echo "$b $w $s"; done; done; done > "$work/runs"
xargs -P "$jobs" -L1 bash -c 'one "$@"' _ < "$work/runs" > "$work/out"
awk '$4 != "result" || $6 != 0 { printf "did not end: --bot %s --player-weapon %s --seed %s (stopped by %s at %s s, exit %s)\n", $1, $2, $3, $4, $5, $6 }' "$work/out" | sort -V
awk -v cap="$cap" '
  { n++; if ($4 != "result" || $6 != 0) open++; else if ($5 + 0 > max) { max = $5 + 0; at = "--bot " $1 " --player-weapon " $2 " --seed " $3 } }
  END { printf "survival-endings: %d of %d runs did not end within %s s; longest that ended %.1f s (%s)\n", open, n, cap, max, at }' "$work/out"
! awk '$4 != "result" || $6 != 0 { bad = 1 } END { exit !bad }' "$work/out"
