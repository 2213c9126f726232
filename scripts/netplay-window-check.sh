#!/usr/bin/env bash
# Two game windows on one virtual display, both --offline with a data directory each: one
# hosts on loopback, the other joins it, the scripted players fight one match to its result.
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
