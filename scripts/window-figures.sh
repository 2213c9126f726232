#!/usr/bin/env bash
# Window figures of the fight scene at 1280x720 under Xvfb, on the software renderer
# with two threads (LP_NUM_THREADS=2): exec to the end of the first frame, each frame's
# work (its start to the end of its present, without the sleep to the next tick) and
# its interval (end to end; paced at 60 Hz, so ~16.7 ms whenever the work fits), as
# median, p95, p99, and the share of intervals over 16.7 ms. Each run is printed, then
# the medians over the runs. Run it without nice: these are wall times.
#   scripts/window-figures.sh [BINARY=build/stickfight] [RUNS=5] [SECONDS=6] [DISPLAY=:98]
# Several binaries side by side, run in turn: BINS="a b" scripts/window-figures.sh
set -euo pipefail
bins=${BINS:-${1:-build/stickfight}}; runs=${2:-5}; seconds=${3:-6}; display=${4:-:98}
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$display" 1280x720x24
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
python3 - "$work" "$runs" "$seconds" "$display" $bins <<'PY'
import json, os, statistics, subprocess, sys, time
work, runs, seconds, display, bins = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5:]
env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS="2", SDL_AUDIODRIVER="dummy")
keys = ["frame_work_ms_median", "frame_work_ms_p95", "frame_work_ms_p99",
        "frame_ms_median", "frame_ms_p95", "frame_ms_p99", "frames_over_16_7ms"]
rows = {b: [] for b in bins}
for run in range(runs):
    for b in bins:  # in turn, so that both builds share the machine's moods
        data = f"{work}/data-{run}-{len(rows[b])}-{bins.index(b)}"
        start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        out = subprocess.run([b, "--scene", "GamePlayNew", "--map", "1", "--window-size", "1280x720",
                              "--exit-after", seconds, "--data-dir", data, "--offline"],
                             env=env, capture_output=True, text=True, check=True).stdout
        line = json.loads([l for l in out.splitlines() if l.startswith("{")][-1])
        row = {"exec_to_first_frame_ms": (line["first_frame_clock_ns"] - start) / 1e6}
        row.update({k: line[k] for k in keys})
        rows[b].append(row)
        print(b, " ".join(f"{k} {v:.3f}" for k, v in row.items()), flush=True)
for b in bins:
    med = {k: statistics.median(r[k] for r in rows[b]) for k in rows[b][0]}
    print(f"median of {runs} runs:", b, " ".join(f"{k} {v:.3f}" for k, v in med.items()))
PY
