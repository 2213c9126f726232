#!/usr/bin/env bash
# Window figures of the fight scene at 1280x720 under Xvfb, on the software renderer
# with two threads (LP_NUM_THREADS=2): exec to the end of the first frame, each frame's
# work (its start to the end of its present, without the sleep to the next tick) and
# its interval (end to end; paced at 60 Hz, so ~16.7 ms whenever the work fits), as
# median, p95, p99, and the share of intervals over 16.7 ms. Each run is printed, then
# the medians over the runs. Run it without nice: these are wall times.
#   scripts/window-figures.sh [BINARY=build/stickfight] [RUNS=5] [SECONDS=6] [DISPLAY=:98]
# Several binaries side by side, run in turn: BINS="a b" scripts/window-figures.sh
# In the same turns, a bare SDL window that only clears and presents (BARE, default
# build/bare_window; its first frame alone for the empty window's start): each build's
# frame work median and p95 and its exec to first frame are given as ratios to those,
# and its peak RSS beside the bare window's. cpu_ms_per_frame is the process's CPU time
# (every thread, the software renderer's included) over its frames: steadier than wall
# times on a busy machine.
set -euo pipefail
bins=${BINS:-${1:-build/stickfight}}; runs=${2:-5}; seconds=${3:-6}; display=${4:-:98}
bare=${BARE:-build/bare_window}
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$display" 1280x720x24
trap 'kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
python3 - "$work" "$runs" "$seconds" "$display" "$bare" $bins <<'PY'
import json, os, statistics, subprocess, sys, time
work, runs, seconds, display, bare, bins = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6:]
env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS="2", SDL_AUDIODRIVER="dummy")
keys = ["frame_work_ms_median", "frame_work_ms_p95", "frame_work_ms_p99",
        "frame_ms_median", "frame_ms_p95", "frame_ms_p99", "frames_over_16_7ms"]
def launch(argv):
    """Runs a program; its last JSON line, exec to first frame and peak RSS (MB)."""
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    p = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0: sys.exit(f"{argv[0]} failed ({status})")
    line = json.loads([l for l in out.splitlines() if l.startswith("{")][-1])
    line["exec_to_first_frame_ms"] = (line["first_frame_clock_ns"] - start) / 1e6
    line["rss_mb"] = usage.ru_maxrss / 1024
    line["cpu_ms_per_frame"] = (usage.ru_utime + usage.ru_stime) * 1000 / max(1, line["frames_drawn"])
    return line
names = bins + ["bare", "empty"]
rows = {b: [] for b in names}
for run in range(runs):
    for b in names:  # in turn, so that every program shares the machine's moods
        if b == "bare": line = launch([bare, seconds, "1280x720"])
        elif b == "empty": line = launch([bare, "0", "1280x720"])
        else:
            line = launch([b, "--scene", "GamePlayNew", "--map", "1", "--window-size", "1280x720",
                           "--exit-after", seconds, "--data-dir", f"{work}/data-{run}-{names.index(b)}", "--offline"])
        row = {k: line[k] for k in ["exec_to_first_frame_ms", "rss_mb", "cpu_ms_per_frame"] + keys if k in line}
        rows[b].append(row)
        print(b, " ".join(f"{k} {v:.3f}" for k, v in row.items()), flush=True)
med = {b: {k: statistics.median(r[k] for r in rows[b]) for k in rows[b][0]} for b in names}
for b in names:
    print(f"median of {runs} runs:", b, " ".join(f"{k} {v:.3f}" for k, v in med[b].items()))
for b in bins:
    m, bw, e = med[b], med["bare"], med["empty"]
    print(f"against the bare window: {b} frame work median {m['frame_work_ms_median'] / bw['frame_work_ms_median']:.2f}x"
          f" p95 {m['frame_work_ms_p95'] / bw['frame_work_ms_p95']:.2f}x,"
          f" CPU per frame {m['cpu_ms_per_frame'] / bw['cpu_ms_per_frame']:.2f}x,"
          f" first frame {m['exec_to_first_frame_ms'] / e['exec_to_first_frame_ms']:.2f}x the empty window's,"
          f" RSS {m['rss_mb']:.1f} MB ({m['rss_mb'] - bw['rss_mb']:+.1f} MB)")
PY
