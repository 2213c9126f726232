#!/usr/bin/env bash
# Compares two builds of the game seed by seed: the headless bot run must print the
# same JSON line apart from wall_seconds. Keys only one build prints (fields added
# since the older build) are left out of the comparison and listed.
#   scripts/determinism-check.sh OLD_BINARY NEW_BINARY [SEEDS=300] [MATCHES=2]
# ARGS adds options to every run of both builds, e.g. ARGS="--player-weapon 7 --map 3".
set -euo pipefail
old=${1:?old binary}; new=${2:?new binary}; seeds=${3:-300}; matches=${4:-2}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# The game reads its advert settings from beside its binary: a copy without them plays
# without adverts, and a fight-start advert shifts the fight. Compare like with like.
ads() { [[ -f "$(dirname "$1")/ads_settings.json" ]] && echo yes || echo no; }
if [[ $(ads "$old") != $(ads "$new") ]]; then
  echo "determinism: ads_settings.json lies beside only one of the two binaries; copy it beside the other" >&2
  exit 2
fi
run() {  # binary seed output
  local data; data=$(mktemp -d -p "$work")
  "$1" --headless --bot --matches "$matches" --seed "$2" --data-dir "$data" ${ARGS:-} 2>/dev/null | grep '^{' > "$3" || true
}
export -f run; export work matches ARGS
seq 1 "$seeds" | xargs -P ${JOBS:-6} -I{} bash -c 'run "$0" {} "$work/old.{}"; run "$1" {} "$work/new.{}"' "$old" "$new"
python3 - "$work" "$seeds" "$matches" <<'PY'
import json, sys
work, seeds, matches = sys.argv[1], int(sys.argv[2]), sys.argv[3]
ignored = set()
def common(a, b, path=""):
    if isinstance(a, dict) and isinstance(b, dict):
        out_a, out_b = {}, {}
        for k in set(a) | set(b):
            if k == "wall_seconds": continue
            if k not in a or k not in b:
                ignored.add(path + k); continue
            out_a[k], out_b[k] = common(a[k], b[k], path + k + ".")
        return out_a, out_b
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        pairs = [common(x, y, path) for x, y in zip(a, b)]
        return [p[0] for p in pairs], [p[1] for p in pairs]
    return a, b
same = 0
for s in range(1, seeds + 1):
    try:
        a = json.load(open(f"{work}/old.{s}")); b = json.load(open(f"{work}/new.{s}"))
    except (ValueError, OSError):
        print(f"seed {s}: no JSON line"); continue
    ca, cb = common(a, b)
    if ca == cb: same += 1
    else: print(f"seed {s} differs:\n  old {json.dumps(ca, sort_keys=True)}\n  new {json.dumps(cb, sort_keys=True)}")
if ignored: print("keys in one build only (not compared):", ", ".join(sorted(ignored)))
print(f"determinism: {same}/{seeds} seeds identical ({matches} matches each)")
sys.exit(0 if same == seeds else 1)
PY
