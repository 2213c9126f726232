#!/usr/bin/env bash
# Renders the game's screens in a real window under Xvfb into docs/screenshots/: the
# menu, the fight's selection, the settings, the shop, a fight with each family of
# weapons, a fight's K.O. and result card, two people's fight and survival, each at
# 1280x720 and at a 20:9 phone's shape (1600x720); the menu, the selection and the
# result card at a 4:3 tablet's (1024x768) too. PNGs of at most 256 colours keep the
# files small.
#   scripts/screenshots.sh [BINARY=build/stickfight] [OUT=docs/screenshots]
# With --before-after, the same screens from two builds at 1280x720, named NAME-before
# and NAME-after; the fight's hit is a burst (hit-1 ... hit-8) to pick a frame from:
#   scripts/screenshots.sh --before-after OLD_BINARY NEW_BINARY [OUT=docs/screenshots/before-after]
set -euo pipefail
pairs=
if [ "${1:-}" = --before-after ]; then
  pairs=1
  OLD=${2:?old binary}; NEW=${3:?new binary}
  OUT=${4:-docs/screenshots/before-after}
else
  BIN=${1:-build/stickfight}
  OUT=${2:-docs/screenshots}
fi
DISPLAY_NUM=${SCREENSHOT_DISPLAY:-:96}
mkdir -p "$OUT"
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$DISPLAY_NUM" 1920x1080x24
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$DISPLAY_NUM
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# One run of a UI script in a window of the given shape; its screenshot steps name BMPs
# in $work, turned into PNGs in $OUT named NAME-SUFFIX.
shoot() {  # binary suffix shape script [extra options...]
  local bin=$1 suffix=$2 shape=$3 script=$4; shift 4
  rm -rf "$work/data"
  "$bin" --window-size "$shape" --ui-script "$script" --data-dir "$work/data" --seed 7 --offline "$@" \
    >/dev/null 2>"$work/err" || { echo "screenshots: a run failed ($script):"; tail -3 "$work/err"; exit 1; }
  for bmp in "$work"/*.bmp; do
    [ -e "$bmp" ] || continue
    local name; name=$(basename "$bmp" .bmp)
    convert "$bmp" -strip -colors 256 "PNG8:$OUT/$name-$suffix.png"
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
screenshot $work/selection.bmp
press WeaponsTab
wait 0.5
press PlayerWeapon13
wait 1
screenshot $work/shop.bmp
SCRIPT

# A few pushes of the stick so that the weapons are out and swinging when the picture is
# taken, after the first fight's controls hint (4 s) has gone. Two people's sticks show
# only under a finger: their fight is taken as it stands.
fight() {  # name [burst]
  {
    echo "wait-scene GamePlayNew"
    if [ "$1" = fight-two-players ]; then
      echo "wait 4.6"  # past the hint, with no pushes to take the time
    else
      echo "wait 3.8"
      echo "hold JoyStick 90 40 0.7"
      echo "hold JoyStick -60 70 0.35"
      echo "hold JoyStick 90 20 0.25"
    fi
    if [ -n "${2:-}" ]; then
      for i in 1 2 3 4 5 6 7 8; do echo "screenshot $work/$1-$i.bmp"; echo "wait 0.07"; done
    else
      echo "screenshot $work/$1.bmp"
    fi
  } > "$work/fight.txt"
  echo "$work/fight.txt"
}

# The fighter left alone is knocked out by the computer: the moment the fight is decided
# (the K.O. letters where a build has them) and the result card after. The element named
# is what shows first at the end.
ending() {  # ko-element
  cat > "$work/end.txt" <<SCRIPT
wait-scene GamePlayNew
wait-for $1 60
wait 0.4
screenshot $work/ko.bmp
wait-for Rematch 10
wait 1.6
screenshot $work/result.bmp
SCRIPT
  echo "$work/end.txt"
}
end_fight=(--scene GamePlayNew --mode one-player --player-weapon 13 --enemy-weapon 0 --map 1)

if [ -n "$pairs" ]; then
  for side in before after; do
    bin=$OLD; [ $side = after ] && bin=$NEW
    # A build without the K.O. letters shows its card at once.
    ko=KnockOut; [ $side = before ] && ko=LevelCompleteText
    shoot "$bin" $side 1280x720 "$work/menus.txt"
    rm -f "$OUT/selection-$side.png"
    shoot "$bin" $side 1280x720 "$(fight fight-hit burst)" --scene GamePlayNew --mode one-player --player-weapon 13 --enemy-weapon 0 --map 1
    shoot "$bin" $side 1280x720 "$(ending $ko)" "${end_fight[@]}"
    shoot "$bin" $side 1280x720 "$(fight survival)" --scene GamePlayNew --mode survival --player-weapon 0
  done
  ls -1 "$OUT"/*.png | wc -l | xargs echo "screenshots: written to $OUT:"
  exit 0
fi

for shape in 1280x720 1600x720 1024x768; do
  shoot "$BIN" "$shape" "$shape" "$work/menus.txt"
  shoot "$BIN" "$shape" "$shape" "$(ending KnockOut)" "${end_fight[@]}"
  if [ "$shape" = 1024x768 ]; then
    rm -f "$OUT"/settings-1024x768.png "$OUT"/shop-1024x768.png "$OUT"/ko-1024x768.png
    continue
  fi
  # One fight per family: blades, blunt, projectiles, tethered, bombs, portals.
  shoot "$BIN" "$shape" "$shape" "$(fight fight-blades)" --scene GamePlayNew --mode one-player --player-weapon 13 --enemy-weapon 0 --map 1
  shoot "$BIN" "$shape" "$shape" "$(fight fight-blunt)" --scene GamePlayNew --mode one-player --player-weapon 1 --enemy-weapon 12 --map 2
  shoot "$BIN" "$shape" "$shape" "$(fight fight-projectiles)" --scene GamePlayNew --mode one-player --player-weapon 6 --enemy-weapon 3 --map 3
  shoot "$BIN" "$shape" "$shape" "$(fight fight-tethered)" --scene GamePlayNew --mode one-player --player-weapon 20 --enemy-weapon 2 --map 4
  shoot "$BIN" "$shape" "$shape" "$(fight fight-bombs)" --scene GamePlayNew --mode one-player --player-weapon 14 --enemy-weapon 0 --map 5
  shoot "$BIN" "$shape" "$shape" "$(fight fight-portals)" --scene GamePlayNew --mode one-player --player-weapon 15 --enemy-weapon 4 --map 6
  shoot "$BIN" "$shape" "$shape" "$(fight fight-two-players)" --scene GamePlayNew --mode two-players --player-weapon 7 --enemy-weapon 1 --map 2
  shoot "$BIN" "$shape" "$shape" "$(fight survival)" --scene GamePlayNew --mode survival --player-weapon 0
done
ls -1 "$OUT"/*.png | wc -l | xargs echo "screenshots: written to $OUT:"
