#!/usr/bin/env bash
# Two game windows on one virtual display, both --offline with a data directory each.
# First through the menu: one presses PLAY A FRIEND and HOST, the other JOIN and the game
# its LAN list shows (loopback, with --offline), and both sit in the fight a few seconds
# (lan-join-list.png; lan-fight-blue.png and lan-fight-red.png, each window's own). Then from the command line: one hosts,
# the other joins, the scripted players fight one match to its result.
# Screenshots of the display (both windows) a few seconds in, while the joiner is stopped
# (SIGSTOP for 1.5 s: the host shows the waiting mark) and at the result, into
# docs/screenshots/netplay/. Ends with both programs' exit status.
#   scripts/netplay-window-check.sh [BINARY=build/stickfight] [OUT=docs/screenshots/netplay]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/stickfight}
OUT=${2:-docs/screenshots/netplay}
PORT=${PORT:-47820}
mkdir -p "$OUT"
work=$(mktemp -d)
. scripts/xvfb.sh
DISPLAY_NUM=${SCREENSHOT_DISPLAY:-:94}
start_xvfb "$DISPLAY_NUM" 1940x560x24
pids=()
trap 'for p in "${pids[@]}"; do kill -CONT "$p" 2>/dev/null; kill "$p" 2>/dev/null; done; kill $XVFB_PID 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$DISPLAY_NUM
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

shot() { import -window root -strip -colors 256 "PNG8:$OUT/$1.png"; }
window_of() {  # pid: its window id once mapped
  for _ in $(seq 100); do
    id=$(xdotool search --pid "$1" 2>/dev/null | tail -1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  return 1
}

# Through the menu and the LAN list.
cat >"$work/host.txt" <<SCRIPT
wait-scene MainMenu
press ControlOk
press "PLAY A FRIEND"
wait 0.5
press HOST
wait-scene GamePlayNew 30
wait 6
screenshot $work/lan-fight-blue.bmp
wait 2
SCRIPT
cat >"$work/join.txt" <<SCRIPT
wait-scene MainMenu
press ControlOk
press "PLAY A FRIEND"
wait 0.5
press JOIN
wait-for FriendGame1 10
wait 1
screenshot $work/lan-join-list.bmp
press FriendGame1
wait-scene GamePlayNew 30
wait 6
screenshot $work/lan-fight-red.bmp
wait 1
SCRIPT
"$BIN" --offline --window-size 960x540 --data-dir "$work/lan-host" --ui-script "$work/host.txt" \
  >"$work/lan-host.out" 2>"$work/lan-host.err" &
host=$!; pids+=("$host")
xdotool windowmove "$(window_of "$host")" 0 0
sleep 2
"$BIN" --offline --window-size 960x540 --data-dir "$work/lan-join" --ui-script "$work/join.txt" \
  >"$work/lan-join.out" 2>"$work/lan-join.err" &
join=$!; pids+=("$join")
xdotool windowmove "$(window_of "$join")" 980 0
wait "$join" || true
wait "$host" || true
for name in lan-join-list lan-fight-blue lan-fight-red; do
  [ -e "$work/$name.bmp" ] && convert "$work/$name.bmp" -strip -colors 256 "PNG8:$OUT/$name.png"
done
for side in host join; do
  grep -o '"error":"[^"]*"' "$work/lan-$side.out" | sed "s/^/through the menu, $side: /" || true
done
echo "through the menu: host $(grep -o '"network":{[^}]*}' "$work/lan-host.out")"
echo "                  join $(grep -o '"network":{[^}]*}' "$work/lan-join.out")"

# From the command line, to the result.
"$BIN" --offline --window-size 960x540 --data-dir "$work/host" --seed 5 --bot --matches 1 --map 2 \
  --host "$PORT" >"$work/host.out" 2>"$work/host.err" &
host=$!; pids+=("$host")
xdotool windowmove "$(window_of "$host")" 0 0
"$BIN" --offline --window-size 960x540 --data-dir "$work/join" --seed 6 --bot --matches 1 \
  --join "127.0.0.1:$PORT" >"$work/join.out" 2>"$work/join.err" &
join=$!; pids+=("$join")
xdotool windowmove "$(window_of "$join")" 980 0
sleep 6
shot fight-both-windows
kill -STOP "$join"
sleep 1.5
shot waiting-mark
kill -CONT "$join"
# The result: the host's log says "Complete" as it comes, the cards are up a moment later,
# and the scripted players leave a few seconds after.
for _ in $(seq 600); do
  kill -0 "$host" 2>/dev/null || break
  grep -qx "Complete" "$work/host/debug.log" 2>/dev/null && break
  sleep 0.1
done
sleep 1.5
shot result-both-windows
status=0
wait "$host" || status=$?
echo "host exit $status"; tail -2 "$work/host.err"
status=0
wait "$join" || status=$?
echo "join exit $status"; tail -2 "$work/join.err"
