#!/bin/bash
# Records the fights of tests/replays again with this build. After a change that alters
# the game's behaviour on purpose, run it (make replays) and commit the tapes: each tape's
# "result" line shows in the diff what came out differently.
#   scripts/record-replays.sh [build/stickfight]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/stickfight}
out=$here/tests/replays
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# record NAME N ARGS...: a scripted run with ARGS; its N-th fight becomes tests/replays/NAME.tape
record() {
  local name=$1 nth=$2
  shift 2
  "$bin" --headless --bot fight --data-dir "$tmp/$name" "$@" >/dev/null
  local tape
  tape=$(ls "$tmp/$name"/replays/fight-*.tape | sed -n "${nth}p")
  [ -n "$tape" ] || { echo "$name: the run recorded no fight $nth" >&2; exit 1; }
  cp "$tape" "$out/$name.tape"
  echo "$name: $(sed -n 's/^result //p' "$out/$name.tape")"
}

rm -f "$out"/*.tape
record one-player-sword 1 --scene GamePlayNew --mode one-player --seed 3
record one-player-gun-bomb 1 --scene GamePlayNew --mode one-player --seed 21 --player-weapon 3 --enemy-weapon 14 --map 2
# From the menu, the second fight: the rotation, the coins and the random source carried over.
record one-player-menu-rematch 2 --mode one-player --seed 9 --matches 2
record two-players-katana-hammer 1 --scene GamePlayNew --mode two-players --seed 5 --player-weapon 13 --enemy-weapon 1 --map 3
record two-players-portal-bow 1 --scene GamePlayNew --mode two-players --seed 8 --player-weapon 15 --enemy-weapon 6 --map 4
record survival 1 --scene GamePlayNew --mode survival --seed 7
record survival-menu 1 --mode survival --seed 4
