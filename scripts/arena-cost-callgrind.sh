#!/usr/bin/env bash
# Instructions per frame of a headless duel on each arena, next to the first one listed
# (the plain stadium, arena 1, by default), in callgrind counts (they repeat exactly; wall times on shared machines do
# not). Per frame = (instructions of a LONG-second run − those of a SHORT-second run)
# ÷ the frames between, so the start-up and the settling count for nothing. Both runs
# must stop by the clock, not by a result; a seed whose fight ends sooner is skipped.
#   [SHORT=4] [LONG=12] [ARENAS="1 5"] scripts/arena-cost-callgrind.sh [BUILD_DIR=build]
set -euo pipefail
build=${1:-build}
SHORT=${SHORT:-4}
LONG=${LONG:-12}
BIN="$build/stickfight"
if [ -z "${ARENAS:-}" ]; then
  last=$("$BIN" --help | sed -n 's/.*--map.*(1-\([0-9]*\)).*/\1/p')
  ARENAS=$(seq 1 "$last" | tr '\n' ' ')
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seconds arena seed -> "instructions frames stopped_by"
measure() {
  local out="$work/cg.$1.$2.$3"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$BIN" --headless --scene GamePlayNew --bot fight \
    --seed "$3" --seconds "$1" --map "$2" --data-dir "$work/data-$1-$2-$3" >"$out.json" 2>"$out.log"
  python3 - "$out" "$out.json" <<'PY'
import json, sys
total = next(int(l.split()[1]) for l in open(sys.argv[1]) if l.startswith("summary:"))
r = json.loads(open(sys.argv[2]).read())
print(total, r["frames"], r["stopped_by"])
PY
}

base=""
printf "%-6s %-5s %14s %8s\n" arena seed "instr/frame" "× arena 1"
for arena in $ARENAS; do
  for seed in 1 2 3 4 5 6 7 8; do
    read -r i1 f1 s1 < <(measure "$SHORT" "$arena" "$seed")
    read -r i2 f2 s2 < <(measure "$LONG" "$arena" "$seed")
    [ "$s1" = seconds ] && [ "$s2" = seconds ] || continue
    per=$(( (i2 - i1) / (f2 - f1) ))
    [ -z "$base" ] && base=$per
    printf "%-6s %-5s %14d %8s\n" "$arena" "$seed" "$per" "$(python3 -c "print(f'{$per / $base:.2f}')")"
    break
  done
done
