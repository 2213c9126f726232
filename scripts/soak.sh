#!/usr/bin/env bash
# Many short headless runs that must each end with a JSON line and exit 0: every weapon
# against itself and against the sword in both seats, several fights in a row (so that
# scenes are torn down and built again), then survival with the bot fighting and idle,
# the online mode on and off line, and two people on every arena. Prints each run that
# crashed or printed nothing, then a count. Best with the sanitized build, where a read
# of freed memory or an overflow ends the run:
#   ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1 \
#     scripts/soak.sh build-sanitize/stickfight [SEEDS=8] [FIGHTS=3]
# WEAPONS="14 15" limits the weapon part to those slots; JOBS sets the parallel runs.
set -euo pipefail
bin=${1:-build/stickfight}; seeds=${2:-8}; fights=${3:-3}
jobs=${JOBS:-$(nproc)}
weapons=${WEAPONS:-$(seq 0 20)}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

one() {  # options of one run
  local data; data=$(mktemp -d -p "$work")
  local out rc=0
  out=$("$bin" --headless --data-dir "$data" "$@" 2>/dev/null) || rc=$?
  rm -rf "$data"
  if [[ $rc != 0 ]] || ! grep -q '^{' <<<"$out"; then echo "FAILED (exit $rc): $*"; fi
}
export -f one; export bin work

{
  for w in $weapons; do
    for s in $(seq 1 "$seeds"); do
      for pair in "$w $w" "$w 0" "0 $w"; do
        read -r p e <<<"$pair"
        echo "--bot fight --matches $fights --seed $s --player-weapon $p --enemy-weapon $e"
      done
    done
  done
  for s in $(seq 1 "$seeds"); do
    echo "--bot fight --mode survival --seconds 900 --seed $s --player-weapon $((s % 21))"
    echo "--bot idle --mode survival --seconds 900 --seed $s"
    echo "--bot fight --mode online --matches $fights --seed $s"
    echo "--bot fight --mode online --offline --seconds 30 --seed $s"
    echo "--bot fight --mode two-players --matches $fights --seed $s --map $((s % 8 + 1)) --player-weapon $((s % 21)) --enemy-weapon $(((s * 7) % 21))"
  done
} > "$work/runs"
xargs -P "$jobs" -L1 bash -c 'one "$@"' _ < "$work/runs" | tee "$work/failed"
echo "soak: $(wc -l < "$work/failed") of $(wc -l < "$work/runs") runs failed"
[ ! -s "$work/failed" ]
