#!/usr/bin/env bash
# The friend panel in a real window under Xvfb at 16:9 (1280x720), 4:3 (1024x768) and
# 20:9 (2400x1080): the menu with its PLAY A FRIEND button, the HOST/JOIN choice, the host
# page and the join page listing a game announced on this machine (a stand-in announcer
# on loopback, of another version, so its line is marked), into docs/screenshots/netplay/.
#   scripts/netplay-screenshots.sh [BINARY=build/stickfight] [OUT=docs/screenshots/netplay]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/stickfight}
OUT=${2:-docs/screenshots/netplay}
mkdir -p "$OUT"
work=$(mktemp -d)
. scripts/xvfb.sh
start_xvfb "${SCREENSHOT_DISPLAY:-:95}" 2400x1080x24
python3 - <<'PY' &
import socket, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
msg = b"LAN-HOST 1\ngame=stickfight\nversion=1\nport=47800\nname=Living room tablet\n"
end = time.time() + 120
while time.time() < end:
    s.sendto(msg, ("127.255.255.255", 47801))
    time.sleep(0.5)
PY
announcer=$!
trap 'kill $XVFB_PID $announcer 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=${SCREENSHOT_DISPLAY:-:95}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cat > "$work/friend.txt" <<SCRIPT
wait-scene MainMenu
press ControlOk
wait 1.5
screenshot $work/menu.bmp
press "PLAY A FRIEND"
wait 1
screenshot $work/choice.bmp
press HOST
wait 0.5
screenshot $work/host.bmp
press FriendBack
press JOIN
wait-for FriendGame1 10
type "192.168.1.20:47800"
wait 0.5
screenshot $work/join.bmp
SCRIPT
for shape in 1280x720 1024x768 2400x1080; do
  rm -rf "$work/data"
  "$BIN" --window-size "$shape" --ui-script "$work/friend.txt" --data-dir "$work/data" --seed 7 --offline \
    >/dev/null 2>"$work/err" || { echo "netplay-screenshots: a run failed at $shape:"; tail -3 "$work/err"; exit 1; }
  for bmp in "$work"/*.bmp; do
    convert "$bmp" -strip -colors 256 "PNG8:$OUT/$(basename "$bmp" .bmp)-$shape.png"
    rm -f "$bmp"
  done
done
ls "$OUT"
