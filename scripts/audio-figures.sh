#!/usr/bin/env bash
# Captures the game's sound through SDL's disk audio driver in a real window under Xvfb
# and measures it: the menu's music, a fight with its music, and the same fight with the
# music switched off (the effects alone). Writes the raw captures, sox's stats, a
# spectrogram PNG of each and one JSON line of figures each (scripts/audio-figures.py).
#   scripts/audio-figures.sh [BINARY=build/stickfight] [OUT=build/audio-figures] [SUFFIX]
# The stream is what the game asks of the device: signed 16-bit stereo at 44.1 kHz.
set -euo pipefail
BIN=${1:-build/stickfight}
OUT=${2:-build/audio-figures}
SUFFIX=${3:+-$3}
here=$(cd "$(dirname "$0")" && pwd)
DISPLAY_NUM=${AUDIO_DISPLAY:-:93}
mkdir -p "$OUT"
work=$(mktemp -d)
. "$here/xvfb.sh"
start_xvfb "$DISPLAY_NUM" 1920x1080x24
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$DISPLAY_NUM SDL_AUDIODRIVER=disk

capture() {  # name script [options...]
  local name=$1 script=$2; shift 2
  rm -rf "$work/data"
  SDL_DISKAUDIOFILE="$OUT/$name$SUFFIX.raw" "$BIN" --window-size 1280x720 --ui-script "$script" \
    --data-dir "$work/data" --seed 7 --offline "$@" >/dev/null 2>"$work/err" ||
    { echo "audio-figures: the $name run failed:"; tail -3 "$work/err"; exit 1; }
  local raw="$OUT/$name$SUFFIX.raw"
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n stats 2>"$OUT/$name$SUFFIX.stats"
  sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n remix 1 spectrogram -x 1200 -y 400 -z 90 \
    -t "$name$SUFFIX" -o "$OUT/spectrogram-$name$SUFFIX.png"
  python3 "$here/audio-figures.py" "$raw" | tee "$OUT/$name$SUFFIX.json"
}

# The menu: its music for 15 s after the first start's control choice.
cat > "$work/menu.txt" <<'SCRIPT'
wait-scene MainMenu
press ControlOk
wait 15
SCRIPT
capture menu "$work/menu.txt" --scene MainMenu

# A fight the computer wins: the person's fighter stands still and takes the blows
# (a katana against a sword), 20 s of it.
cat > "$work/fight.txt" <<'SCRIPT'
wait-scene GamePlayNew
wait 20
SCRIPT
fight=(--scene GamePlayNew --mode one-player --player-weapon 13 --enemy-weapon 0 --map 1)
capture fight "$work/fight.txt" "${fight[@]}"

# The same fight with the music switched off in the settings first.
cat > "$work/effects.txt" <<'SCRIPT'
wait-scene MainMenu
press ControlOk
press Settings
wait 1
press MusicSwitch
wait 0.3
key Escape
wait 0.5
press "1 PLAYER"
wait-for PLAY
press PLAY
wait-scene GamePlayNew
wait 20
SCRIPT
capture effects "$work/effects.txt" --player-weapon 13 --enemy-weapon 0 --map 1
