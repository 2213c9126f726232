#!/usr/bin/env bash
# Each weapon against itself in the two-player mode, the scripted player working both
# sticks the same way, on every arena over many seeds: with both sides alike, blue
# should win about half. Prints one line per weapon with blue's share, how each side
# won (an empty bar or a fall with health left) and a mark on shares outside LOW-HIGH.
# usage: scripts/mirror-table.sh [seeds=50] [slot...]   (default: every filled slot)
# ARENAS="1 3" plays only those arenas (default: every arena the program lists).
# LOW=42 HIGH=58 the even band, in percent.  JOBS=5 fights run at once.
set -euo pipefail
BIN=${STICKFIGHT:-build/stickfight}
JOBS=${JOBS:-5}
LOW=${LOW:-42}
HIGH=${HIGH:-58}
SEEDS=${1:-50}
shift || true
SLOTS=("$@")
. "$(dirname "$0")/table-slots.sh"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
for slot in "${SLOTS[@]}"; do
  for map in "${MAPS[@]}"; do
    seq 1 "$SEEDS" | xargs -P "$JOBS" -I{} sh -c \
      "$BIN --headless --offline --scene GamePlayNew --mode two-players --bot fight --seed {} --seconds 330 --map $map --player-weapon $slot --enemy-weapon $slot --data-dir $OUT/data-$slot-$map-{} 2>/dev/null"
    rm -rf "$OUT"/data-*
  done > "$OUT/$slot.jsonl"
done
python3 - "$OUT" "$LOW" "$HIGH" <<'PY'
import glob, json, os, sys
low, high = float(sys.argv[2]), float(sys.argv[3])
print(f"{'slot':>4} {'weapon':<16}{'fights':>7}{'results':>8}{'blue':>7}  {'blue bar/fall':>13}  {'red bar/fall':>12}")
outside = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.jsonl")), key=lambda p: int(os.path.basename(p)[:-6])):
    slot = os.path.basename(path)[:-6]
    rows = [json.loads(l) for l in open(path) if l.strip()]
    done = [r for r in rows if r.get("winner") in ("first", "second")]
    def won(side, by_bar):
        loser = "second_hp" if side == "first" else "first_hp"
        return sum(1 for r in done if r["winner"] == side and (r[loser] <= 0) == by_bar)
    blue = sum(1 for r in done if r["winner"] == "first")
    share = 100 * blue / max(1, len(done))
    name = rows[0].get("first_weapon", slot) if rows else slot
    mark = "" if low <= share <= high else "  <- outside"
    if mark: outside.append(name)
    print(f"{slot:>4} {name:<16}{len(rows):>7}{len(done):>8}{share:>6.1f}%  {won('first', True):>6}/{won('first', False):<6}  {won('second', True):>6}/{won('second', False):<6}{mark}")
print(f"\nblue's share outside {low:g}-{high:g}%: " + (", ".join(outside) if outside else "none"))
PY
