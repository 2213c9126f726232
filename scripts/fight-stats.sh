#!/usr/bin/env bash
# Plays many headless fights with the scripted player against the computer pilot, on
# every arena, and sums them up per arena and weapon pairing: results within the time
# limit, the median length, who won, and how often the pilot won within a minute.
# usage: scripts/fight-stats.sh [seeds=200] [extra stickfight options...]
#   BOT=idle        the scripted player never touches its stick (default: fight)
#   ARENAS="1 3"    only these arenas (default: every arena)
#   PAIRINGS="0:0"  only these player:enemy weapon pairings (default: sword and katana, all four)
#   JOBS=6          fights run at once
set -euo pipefail
BIN=${STICKFIGHT:-build/stickfight}
SEEDS=${1:-200}
shift || true
BOT=${BOT:-fight}
ARENAS=${ARENAS:-1 2 3 4}
PAIRINGS=${PAIRINGS:-0:0 0:13 13:0 13:13}
JOBS=${JOBS:-6}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
arena_name() {
  case $1 in 1) echo stadium ;; 2) echo rooftops ;; 3) echo cave ;; 4) echo forest ;; *) echo "arena$1" ;; esac
}
weapon_name() {
  case $1 in 0) echo sword ;; 13) echo katana ;; *) echo "w$1" ;; esac
}
run_pairing() {
  local arena=$1 player=$2 enemy=$3
  shift 3
  local name
  name="$(arena_name "$arena") $(weapon_name "$player")-$(weapon_name "$enemy")"
  local file="$OUT/$arena-$player-$enemy.jsonl"
  seq 1 "$SEEDS" | xargs -P "$JOBS" -I{} sh -c \
    "$BIN --headless --scene GamePlayNew --bot $BOT --seed {} --seconds 300 --map $arena --player-weapon $player --enemy-weapon $enemy --data-dir $OUT/data-$arena-$player-$enemy-{} $* 2>/dev/null" \
    > "$file"
  python3 - "$file" "$name" <<'PY'
import json, statistics, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
done = [r for r in rows if r.get("result")]
lengths = sorted(r["fight_seconds"] for r in done)
first = sum(1 for r in done if r["winner"] == "first")
pilot_minute = sum(1 for r in done if r["winner"] == "second" and r["fight_seconds"] <= 60)
median = statistics.median(lengths) if lengths else float("nan")
pct = lambda n: 100 * n / max(1, len(rows))
print(f"{sys.argv[2]:<24} fights {len(rows):4d}  results {len(done):4d}  median {median:6.1f} s  "
      f"p10 {lengths[len(lengths)//10] if lengths else 0:6.1f}  p90 {lengths[len(lengths)*9//10] if lengths else 0:6.1f}  "
      f"max {max(lengths) if lengths else 0:6.1f}  first wins {first:4d} ({100*first/max(1,len(done)):.0f}%)  "
      f"pilot wins in 60 s {pilot_minute:4d} ({pct(pilot_minute):.1f}%)")
PY
}
for arena in $ARENAS; do
  for pairing in $PAIRINGS; do
    run_pairing "$arena" "${pairing%%:*}" "${pairing##*:}" "$@"
  done
done
