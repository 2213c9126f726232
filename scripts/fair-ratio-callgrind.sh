#!/usr/bin/env bash
# The engine's cost next to Box2D's, in instructions (callgrind counts repeat
# exactly; wall times on shared machines do not):
#   - the bench's frames (duel, 2, 6 and 12 ragdolls, survival with twelve computer
#     fighters): instructions inside the
#     measured frames ÷ those inside b2World::Step in the same frames;
#   - a whole headless bot run: all instructions ÷ those inside b2World::Step;
#   - a whole headless survival run with the bot, the same way;
#   - the fight scene's start-up: instructions to exit of a 0.1 s headless run.
#   [FRAMES=500] scripts/fair-ratio-callgrind.sh [BUILD_DIR=build] [bench|run|survival|start|all]
set -euo pipefail
build=${1:-build}; what=${2:-all}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

# file -> "total step" (instructions collected, inclusive instructions of b2World::Step)
counts() {
  python3 - "$1" <<'PY'
import re, subprocess, sys
out = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", sys.argv[1]],
                     capture_output=True, text=True, check=True).stdout
num = lambda s: int(s.replace(",", ""))
total = step = 0
for line in out.splitlines():
    m = re.match(r"\s*([\d,]+)\s+(?:\([^)]*\)\s+)?(?:\*\s+)?(.*)", line)
    if not m: continue
    if "PROGRAM TOTALS" in m.group(2): total = num(m.group(1))
    elif re.search(r"b2World::Step\(", m.group(2)) and not step: step = num(m.group(1))
print(total, step)
PY
}

cg() {  # output-file command...
  local out=$1; shift
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>"$out.log" || { cat "$out.log"; exit 1; }
}

if [[ $what == all || $what == bench ]]; then
  for filter in 'BM_FairRatioDuel' 'BM_FairRatioRagdolls/2(/|$)' 'BM_FairRatioRagdolls/6(/|$)' 'BM_FairRatioRagdolls/12(/|$)' 'BM_FairRatioSurvival/12(/|$)'; do
    f="$work/bench.out"
    FAIR_RATIO_FRAMES=${FRAMES:-500} cg "$f" --toggle-collect='*measuredFrame*' "$build/stickfight_bench" \
      --benchmark_filter="$filter"
    read -r total step < <(counts "$f")
    printf '%-26s frame %12s Ir  b2World::Step %12s Ir  ratio %.3f\n' "${filter%(*}" "$total" "$step" \
      "$(python3 -c "print($total / max($step, 1))")"
  done
fi

if [[ $what == all || $what == run ]]; then
  f="$work/run.out"
  cg "$f" "$build/stickfight" --headless --bot --matches 5 --seed 3 --data-dir "$work/data-run"
  read -r total step < <(counts "$f")
  printf '%-26s all   %12s Ir  b2World::Step %12s Ir  ratio %.3f\n' "run --matches 5 --seed 3" "$total" "$step" \
    "$(python3 -c "print($total / max($step, 1))")"
fi

if [[ $what == all || $what == survival ]]; then
  f="$work/survival.out"
  cg "$f" "$build/stickfight" --headless --bot --mode survival --seed 4 --seconds 1200 --data-dir "$work/data-survival"
  read -r total step < <(counts "$f")
  printf '%-26s all   %12s Ir  b2World::Step %12s Ir  ratio %.3f\n' "survival --seed 4" "$total" "$step" \
    "$(python3 -c "print($total / max($step, 1))")"
fi

if [[ $what == all || $what == start ]]; then
  f="$work/start.out"
  cg "$f" "$build/stickfight" --headless --scene GamePlayNew --seconds 0.1 --data-dir "$work/data-start"
  read -r total step < <(counts "$f")
  printf '%-26s all   %12s Ir  (%.1f M)\n' "GamePlayNew --seconds 0.1" "$total" "$(python3 -c "print($total / 1e6)")"
fi
