#!/usr/bin/env bash
# The play table over the arenas: on every arena, with each weapon in both hands, the
# scripted player against the computer pilot and an idle player against it, over many
# seeds. One line per arena, weapon and player, then the checks over the whole table:
# a result within 300 s in every fight, the pilot beating an idle player within 60 s on
# at least 95% of seeds, and on the arenas built around a drop (DROPS) a share of fights
# ended by a fall or a hazard that is neither 0% nor above 60%.
# "falls" is that share: the loser still had health left.
# usage: scripts/arena-table.sh [seeds=100] [slot...]   (default: sword, hammer, katana)
#   ARENAS="5 6"   only these arenas (default: every arena the program offers)
#   DROPS="2 5 6"  the arenas built around a drop
#   JOBS=3         fights run at once
set -euo pipefail
BIN=${STICKFIGHT:-build/stickfight}
JOBS=${JOBS:-3}
SEEDS=${1:-100}
shift || true
SLOTS=("$@")
[ ${#SLOTS[@]} -eq 0 ] && SLOTS=(0 1 13)
if [ -z "${ARENAS:-}" ]; then
  # The --map range, as the program lists it in its help: "(1-N)".
  last=$("$BIN" --help | sed -n 's/.*--map.*(1-\([0-9]*\)).*/\1/p')
  ARENAS=$(seq 1 "$last" | tr '\n' ' ')
fi
DROPS=${DROPS:-2 5 6}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
for map in $ARENAS; do
  for slot in "${SLOTS[@]}"; do
    for bot in fight idle; do
      seq 1 "$SEEDS" | xargs -P "$JOBS" -I{} sh -c \
        "$BIN --headless --scene GamePlayNew --bot $bot --seed {} --seconds 330 --map $map --player-weapon $slot --enemy-weapon $slot --data-dir $OUT/data-$map-$slot-$bot-{} 2>/dev/null" \
        > "$OUT/$map-$slot-$bot.jsonl"
      rm -rf "$OUT"/data-*
    done
  done
done
python3 - "$OUT" "$DROPS" <<'PY'
import glob, json, os, statistics, sys
drops = set(sys.argv[2].split())
failures = []
print(f"{'arena':<8}{'weapon':<12}{'player':<7}{'fights':>7}{'results':>8}{'median':>8}{'p90':>7}{'max':>7}"
      f"{'wins':>6}{'falls':>7}{'pilot<60s':>10}")
key = lambda p: (int(os.path.basename(p).split("-")[0]), int(os.path.basename(p).split("-")[1]), p)
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.jsonl")), key=key):
    arena, slot, bot = os.path.basename(path)[:-6].split("-")
    rows = [json.loads(l) for l in open(path) if l.strip()]
    done = [r for r in rows if r.get("result") and r["fight_seconds"] <= 300]
    lengths = sorted(r["fight_seconds"] for r in done)
    median = statistics.median(lengths) if lengths else float("nan")
    wins = 100 * sum(1 for r in done if r["winner"] == "first") / max(1, len(done))
    falls = 100 * sum(1 for r in done if min(r["first_hp"], r["second_hp"]) > 0) / max(1, len(done))
    pilot = 100 * sum(1 for r in done if r["winner"] == "second" and r["fight_seconds"] <= 60) / max(1, len(rows))
    weapon = rows[0].get("first_weapon", slot) if rows else slot
    print(f"{arena:<8}{weapon:<12}{bot:<7}{len(rows):>7}{len(done):>8}{median:>8.1f}"
          f"{lengths[len(lengths)*9//10] if lengths else 0:>7.1f}{max(lengths) if lengths else 0:>7.1f}"
          f"{wins:>5.0f}%{falls:>6.0f}%{pilot if bot == 'idle' else float('nan'):>9.0f}%")
    where = f"arena {arena}, {weapon}, {bot} player"
    if len(done) < len(rows): failures.append(f"{where}: {len(rows) - len(done)} fights without a result in 300 s")
    if bot == "idle" and pilot < 95: failures.append(f"{where}: the pilot wins within 60 s on {pilot:.0f}% of seeds")
    if bot == "fight" and arena in drops and not 0 < falls <= 60:
        failures.append(f"{where}: {falls:.0f}% of fights ended by a fall")
print("\n".join(["", "checks: all hold"] if not failures else ["", "checks failed:"] + failures))
PY
