#!/usr/bin/env bash
# Compares two builds of the game seed by seed: the headless bot run must print the
# same JSON line apart from wall_seconds.
#   scripts/determinism-check.sh OLD_BINARY NEW_BINARY [SEEDS=300] [MATCHES=2]
set -euo pipefail
old=${1:?old binary}; new=${2:?new binary}; seeds=${3:-300}; matches=${4:-2}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
run() {  # binary seed -> the JSON line without its wall clock
  local data; data=$(mktemp -d -p "$work")
  "$1" --headless --bot --matches "$matches" --seed "$2" --data-dir "$data" 2>/dev/null \
    | grep '^{' | sed -E 's/"wall_seconds":[0-9.e+-]+,?//'
}
export -f run; export work matches
seq 1 "$seeds" | xargs -P 6 -I{} bash -c 'run "$0" {} > "$work/old.{}"; run "$1" {} > "$work/new.{}"' "$old" "$new"
differ=0
for s in $(seq 1 "$seeds"); do
  if [[ ! -s "$work/old.$s" ]] || ! cmp -s "$work/old.$s" "$work/new.$s"; then
    differ=$((differ + 1)); echo "seed $s differs:"; diff "$work/old.$s" "$work/new.$s" | head -4 || true
  fi
done
echo "determinism: $((seeds - differ))/$seeds seeds identical ($matches matches each)"
[[ $differ -eq 0 ]]
