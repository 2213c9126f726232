#!/usr/bin/env bash
# The play table over the weapons: each weapon against the sword and against itself (and
# any other opponents ENEMIES names), on every arena, over many seeds, with the scripted
# player against the computer pilot.
# Prints one line per pairing and arena, then the checks over the whole table: a result
# within 300 s in every fight, medians between 10 and 90 s, no weapon winning more than
# 70% against the sword, and no fighter ever beyond the out-of-arena zones mid-fight.
# "falls" is the share of results ended by a fall: the loser still had health left.
# The win shares against the sword also come out as an SVG heat map (HEATMAP=path,
# default weapon-heatmap.svg).
# usage: scripts/weapon-table.sh [seeds=100] [slot...]   (default: every filled slot)
# ARENAS="1 3" plays only those arenas (default: every arena the program lists).
# ENEMIES="0 13 self" gives each weapon those opponents' slots, "self" for its own
# (default "0 self": the sword and itself). The closing lines list the longest fights
# with the command that plays each again.
set -euo pipefail
BIN=${STICKFIGHT:-build/stickfight}
JOBS=${JOBS:-6}
# The win shares against the sword by weapon and arena, as a picture.
HEATMAP=${HEATMAP:-weapon-heatmap.svg}
SEEDS=${1:-100}
shift || true
SLOTS=("$@")
. "$(dirname "$0")/table-slots.sh"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
read -r -a ENEMIES <<< "${ENEMIES:-0 self}"
for slot in "${SLOTS[@]}"; do
  for enemy in "${ENEMIES[@]}"; do
    [ "$enemy" = self ] && enemy=$slot
    # A pairing already played (the sword against itself, a weapon named twice) once.
    [ -s "$OUT/$slot-$enemy-${MAPS[0]}.jsonl" ] && continue
    for map in "${MAPS[@]}"; do
      # Each line is the seed, then the run's JSON line.
      seq 1 "$SEEDS" | xargs -P "$JOBS" -I{} sh -c \
        "echo {} \$($BIN --headless --offline --scene GamePlayNew --bot fight --seed {} --seconds 330 --map $map --player-weapon $slot --enemy-weapon $enemy --data-dir $OUT/data-$slot-$enemy-$map-{} 2>/dev/null)" \
        > "$OUT/$slot-$enemy-$map.jsonl"
      rm -rf "$OUT"/data-*
    done
  done
done
python3 - "$OUT" "$HEATMAP" "$BIN" <<'PY'
import glob, json, os, statistics, sys
# The same table as a picture: the first fighter's win share against the sword, by
# weapon (rows) and arena (columns), blue where it loses, white at even, red where it
# wins. Plain SVG, written by hand.
def heatmap(cells, path):
    weapons = sorted({w for w, _ in cells}, key=lambda w: (w != "Sword", w))
    arenas = sorted({a for _, a in cells}, key=int)
    cw, ch, left, top = 64, 28, 150, 56
    width, height = left + cw * len(arenas) + 20, top + ch * len(weapons) + 46
    def colour(share):
        t = max(0.0, min(1.0, share / 100))
        lo, mid, hi = (45, 127, 249), (245, 245, 245), (240, 67, 58)
        a, b, k = (lo, mid, t * 2) if t < 0.5 else (mid, hi, (t - 0.5) * 2)
        return "#%02x%02x%02x" % tuple(round(x + (y - x) * k) for x, y in zip(a, b))
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif" font-size="13">',
           f'<rect width="{width}" height="{height}" fill="#14213d"/>',
           f'<text x="{left}" y="22" fill="#ffd23f" font-size="15" font-weight="bold">Win share against the sword, by arena</text>']
    for j, a in enumerate(arenas):
        out.append(f'<text x="{left + cw * j + cw / 2}" y="{top - 10}" fill="#e8f1ff" text-anchor="middle">arena {a}</text>')
    for i, w in enumerate(weapons):
        y = top + ch * i
        out.append(f'<text x="{left - 10}" y="{y + ch / 2 + 5}" fill="#e8f1ff" text-anchor="end">{w}</text>')
        for j, a in enumerate(arenas):
            share = cells.get((w, a))
            x = left + cw * j
            if share is None:
                out.append(f'<rect x="{x + 1}" y="{y + 1}" width="{cw - 2}" height="{ch - 2}" fill="#2a3b5c"/>')
                continue
            out.append(f'<rect x="{x + 1}" y="{y + 1}" width="{cw - 2}" height="{ch - 2}" fill="{colour(share)}"/>')
            out.append(f'<text x="{x + cw / 2}" y="{y + ch / 2 + 5}" fill="#0d1117" text-anchor="middle">{share:.0f}%</text>')
    y = top + ch * len(weapons) + 28
    out.append(f'<text x="{left}" y="{y}" fill="#9aa4b5">blue: loses to the sword, white: even, red: beats it</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")

failures = []
shares = {}
longest = []  # (seconds or None without a result, slot, enemy, arena, seed)
print(f"{'weapon':<16}{'enemy':<16}{'arena':>5}{'fights':>7}{'results':>8}{'median':>8}{'p90':>7}{'max':>7}{'wins':>6}{'falls':>6}{'outside':>8}")
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.jsonl")), key=lambda p: [int(x) for x in os.path.basename(p)[:-6].split("-")]):
    slot, enemy, arena = os.path.basename(path)[:-6].split("-")
    rows = []
    for line in open(path):
        seed, _, text = line.strip().partition(" ")
        if not seed: continue
        row = json.loads(text) if text else {}
        rows.append(row)
        done_in = row["fight_seconds"] if row.get("result") and row["fight_seconds"] <= 300 else None
        longest.append((done_in, slot, enemy, arena, seed))
    done = [r for r in rows if r.get("result") and r["fight_seconds"] <= 300]
    lengths = sorted(r["fight_seconds"] for r in done)
    wins = sum(1 for r in done if r["winner"] == "first")
    outside = sum(1 for r in rows for f in r.get("results", []) if f.get("outside_frames", 0) > 0)
    median = statistics.median(lengths) if lengths else float("nan")
    names = (rows[0].get("first_weapon", slot), rows[0].get("second_weapon", enemy)) if rows else (slot, enemy)
    rate = 100 * wins / max(1, len(done))
    falls = 100 * sum(1 for r in done if min(r["first_hp"], r["second_hp"]) > 0) / max(1, len(done))
    print(f"{names[0]:<16}{names[1]:<16}{arena:>5}{len(rows):>7}{len(done):>8}{median:>8.1f}"
          f"{lengths[len(lengths)*9//10] if lengths else 0:>7.1f}{max(lengths) if lengths else 0:>7.1f}{rate:>5.0f}%{falls:>5.0f}%{outside:>8}")
    if enemy == "0" and done: shares[(names[0], arena)] = rate
    where = f"{names[0]} v {names[1]} on arena {arena}"
    if len(done) < len(rows): failures.append(f"{where}: {len(rows) - len(done)} fights without a result in 300 s")
    if lengths and not 10 <= median <= 90: failures.append(f"{where}: median {median:.1f} s")
    if enemy == "0" and slot != "0" and rate > 70: failures.append(f"{where}: wins {rate:.0f}% against the sword")
    if outside: failures.append(f"{where}: {outside} fights with a fighter beyond the zones")
longest.sort(key=lambda f: float("inf") if f[0] is None else f[0], reverse=True)
print("\nlongest fights:")
for seconds, slot, enemy, arena, seed in longest[:10]:
    took = "no result in 300 s" if seconds is None else f"{seconds:.1f} s"
    print(f"  {took:>18}  {sys.argv[3]} --headless --offline --scene GamePlayNew --bot fight --seed {seed} "
          f"--map {arena} --player-weapon {slot} --enemy-weapon {enemy} --seconds 330")
if shares:
    heatmap(shares, sys.argv[2])
    print(f"heat map of the win shares: {sys.argv[2]}")
print("\n".join(["", "checks: all hold"] if not failures else ["", "checks failed:"] + failures))
PY
