#!/usr/bin/env bash
# Renders the game's screens in a real window under Xvfb into docs/screenshots/: the
# menu, the settings, the shop, a fight with each family of weapons and survival, each
# at 1280x720 and at a 20:9 phone's shape (1600x720). PNGs of at most 256 colours keep
# the files small.
#   scripts/screenshots.sh [BINARY=build/stickfight] [OUT=docs/screenshots]
set -euo pipefail
BIN=${1:-build/stickfight}
OUT=${2:-docs/screenshots}
DISPLAY_NUM=${SCREENSHOT_DISPLAY:-:96}
mkdir -p "$OUT"
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$DISPLAY_NUM" 1920x1080x24
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$DISPLAY_NUM
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# One run of a UI script in a window of the given shape; its screenshot steps name BMPs
# in $work, turned into PNGs in $OUT with the shape's suffix.
shoot() {  # shape script [extra options...]
  local shape=$1 script=$2; shift 2
  rm -rf "$work/data"
  "$BIN" --window-size "$shape" --ui-script "$script" --data-dir "$work/data" --seed 7 --offline "$@" \
    >/dev/null 2>"$work/err" || { echo "screenshots: a run failed ($script):"; tail -3 "$work/err"; exit 1; }
  for bmp in "$work"/*.bmp; do
    [ -e "$bmp" ] || continue
    local name; name=$(basename "$bmp" .bmp)
    convert "$bmp" -strip -colors 256 "PNG8:$OUT/$name-$shape.png"
    rm -f "$bmp"
  done
}

cat > "$work/menus.txt" <<SCRIPT
wait-scene MainMenu
press ControlOk
wait 1.5
screenshot $work/menu.bmp
press Settings
wait 1
screenshot $work/settings.bmp
key Escape
wait 0.8
press "1 PLAYER"
wait-for PLAY
wait 1
press WeaponsTab
wait 0.5
press PlayerWeapon13
wait 1
screenshot $work/shop.bmp
SCRIPT

# A few pushes of the stick so that the weapons are out and swinging when the picture is
# taken, after the first fight's controls hint (4 s) has gone.
fight() {  # name
  cat > "$work/fight.txt" <<SCRIPT
wait-scene GamePlayNew
wait 3.8
hold JoyStick 90 40 0.7
hold JoyStick -60 70 0.35
hold JoyStick 90 20 0.25
screenshot $work/$1.bmp
SCRIPT
  echo "$work/fight.txt"
}

for shape in 1280x720 1600x720; do
  shoot "$shape" "$work/menus.txt"
  # One fight per family: blades, blunt, projectiles, tethered, bombs, portals.
  shoot "$shape" "$(fight fight-blades)" --scene GamePlayNew --mode one-player --player-weapon 13 --enemy-weapon 0 --map 1
  shoot "$shape" "$(fight fight-blunt)" --scene GamePlayNew --mode one-player --player-weapon 1 --enemy-weapon 12 --map 2
  shoot "$shape" "$(fight fight-projectiles)" --scene GamePlayNew --mode one-player --player-weapon 6 --enemy-weapon 3 --map 3
  shoot "$shape" "$(fight fight-tethered)" --scene GamePlayNew --mode two-players --player-weapon 20 --enemy-weapon 2 --map 4
  shoot "$shape" "$(fight fight-bombs)" --scene GamePlayNew --mode one-player --player-weapon 14 --enemy-weapon 0 --map 5
  shoot "$shape" "$(fight fight-portals)" --scene GamePlayNew --mode one-player --player-weapon 15 --enemy-weapon 4 --map 6
  shoot "$shape" "$(fight survival)" --scene GamePlayNew --mode survival --player-weapon 0
done
ls -1 "$OUT"/*.png | wc -l | xargs echo "screenshots: written to $OUT:"
