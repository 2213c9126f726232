#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, takes a screenshot while it runs,
# checks the picture is not blank and that the program exits 0 on its own.
set -euo pipefail
BIN=${1:-build/stickfight}
OUT=${SMOKE_OUT:-$(mktemp -d)}
DISPLAY_NUM=${SMOKE_DISPLAY:-:97}

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$DISPLAY_NUM" 1280x720x24
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT

export DISPLAY=$DISPLAY_NUM
# No sound device here: the dummy driver lets the mixer open anyway.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# --offline: the window would otherwise check the network by connecting to a public address.
"$BIN" --exit-after 6 --screenshot "$OUT/smoke.bmp" --screenshot-at 4 --data-dir "$OUT/data" --offline >"$OUT/line" &
GAME_PID=$!

status=0
wait $GAME_PID || status=$?
if [ $status -ne 0 ]; then
  echo "smoke: the program exited with $status"
  exit 1
fi
if [ ! -s "$OUT/smoke.bmp" ]; then
  echo "smoke: no screenshot was written"
  exit 1
fi
colours=$(convert "$OUT/smoke.bmp" -format '%k' info:)
echo "smoke: screenshot has $colours distinct colours"
if [ "$colours" -lt 8 ]; then
  echo "smoke: the screenshot is blank"
  exit 1
fi
# The run's frame times and first frame, from its closing line.
python3 - "$OUT/line" <<'PY' || true
import json, sys
line = json.loads([l for l in open(sys.argv[1]) if l.startswith("{")][-1])
keys = ["first_frame_ms", "frame_work_ms_median", "frame_work_ms_p95", "frame_work_ms_p99",
        "frame_ms_median", "frame_ms_p95", "frame_ms_p99", "frames_over_16_7ms"]
print("smoke: " + "  ".join(f"{k} {line[k]}" for k in keys if k in line))
PY
echo "smoke: passed"
