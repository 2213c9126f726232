#!/usr/bin/env bash
# Plays many headless fights with the scripted player against the computer pilot and
# sums them up: results within the time limit, the median length, who won.
# usage: scripts/fight-stats.sh [seeds=200] [extra stickfight options...]
set -euo pipefail
BIN=${STICKFIGHT:-build/stickfight}
SEEDS=${1:-200}
shift || true
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
run_pairing() {
  local player=$1 enemy=$2 name=$3
  shift 3
  seq 1 "$SEEDS" | xargs -P "$(nproc)" -I{} sh -c \
    "$BIN --headless --scene GamePlayNew --bot --seed {} --seconds 300 --player-weapon $player --enemy-weapon $enemy --data-dir $OUT/data-$name-{} $* 2>/dev/null" \
    > "$OUT/$name.jsonl"
  python3 - "$OUT/$name.jsonl" "$name" <<'PY'
import json, statistics, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
done = [r for r in rows if r.get("result")]
lengths = sorted(r["fight_seconds"] for r in done)
first = sum(1 for r in done if r["winner"] == "first")
median = statistics.median(lengths) if lengths else float("nan")
print(f"{sys.argv[2]:<16} fights {len(rows):4d}  results {len(done):4d}  median {median:6.1f} s  "
      f"p10 {lengths[len(lengths)//10] if lengths else 0:6.1f}  p90 {lengths[len(lengths)*9//10] if lengths else 0:6.1f}  "
      f"max {max(lengths) if lengths else 0:6.1f}  first wins {first:4d} ({100*first/max(1,len(done)):.0f}%)")
PY
}
run_pairing 0 0 sword-sword "$@"
run_pairing 0 13 sword-katana "$@"
run_pairing 13 0 katana-sword "$@"
run_pairing 13 13 katana-katana "$@"
