#!/usr/bin/env bash
# Two games over a bad network, on this machine only. Two network namespaces, each with a
# tap device plugged into a switch of its own; wirefilter joins the two switches and adds
# the delay and jitter (each way, so the round trip is twice it), and nftables in each
# namespace drops a share of the UDP packets arriving (the sender never knows, as on air).
# Nothing is routed out: the namespaces see each other and loopback, nothing else.
# Everything is torn down on exit.
#
# For each condition: a UDP ping measures the link, then K headless bot matches run with
# the host in one namespace and the joiner in the other; both sides' JSON lines are
# compared (same results, same state hashes) and their stalls summed up.
#
#   scripts/netplay-lab.sh [K]          (root; BIN=build/stickfight, SEED=1, CONDITIONS=...)
#   CONDITIONS="name:delay_each_way_ms:jitter_ms:loss_percent ..."
#   LINK_ONLY=1 scripts/netplay-lab.sh  measures each condition's link and plays nothing
set -euo pipefail
cd "$(dirname "$0")/.."

K=${1:-3}
BIN=${BIN:-build/stickfight}
SEED=${SEED:-1}
MATCHES=${MATCHES:-1}        # fights per run (rematches), each compared
PORT=${PORT:-47800}
CONDITIONS=${CONDITIONS:-"none:0:0:0 80ms:40:5:0 80ms+5%:40:5:5 150ms+15%:75:5:15"}
RUN_TIMEOUT=${RUN_TIMEOUT:-300}

if [ "$(id -u)" -ne 0 ]; then
  echo "netplay-lab: needs root (network namespaces, tap devices, nftables)" >&2
  exit 2
fi
for tool in vde_switch vde_plug2tap wirefilter nft ip python3; do
  command -v "$tool" >/dev/null || { echo "netplay-lab: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
if [ "${LINK_ONLY:-0}" != 1 ]; then
  [ -x "$BIN" ] || { echo "netplay-lab: no game at $BIN (make build)" >&2; exit 2; }
  "$BIN" --help 2>&1 | grep -q -- '--join' ||
    { echo "netplay-lab: $BIN has no --host/--join; LINK_ONLY=1 measures the links alone" >&2; exit 2; }
fi
BIN=$(realpath -m "$BIN")

work=$(mktemp -d /tmp/netplay-lab.XXXXXX)
tag=$$
NS_HOST=nplab-host-$tag
NS_JOIN=nplab-join-$tag
HOST_IP=10.77.0.1
JOIN_IP=10.77.0.2
pids=()

teardown() {
  set +e
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for f in "$work"/*.pid; do kill "$(cat "$f" 2>/dev/null)" 2>/dev/null; done
  ip netns del "$NS_HOST" 2>/dev/null
  ip netns del "$NS_JOIN" 2>/dev/null
  sleep 0.2
  rm -rf "$work"
}
trap teardown EXIT
trap 'exit 130' INT TERM

wait_for() {  # a file or socket to appear, 5 s at most
  for _ in $(seq 50); do [ -e "$1" ] && return 0; sleep 0.1; done
  echo "netplay-lab: $1 did not appear" >&2
  return 1
}

# The two switches and their taps, one in each namespace.
ip netns add "$NS_HOST"
ip netns add "$NS_JOIN"
for side in host join; do
  vde_switch -s "$work/sw-$side" -d -p "$work/sw-$side.pid"
  wait_for "$work/sw-$side/ctl"
done
ip netns exec "$NS_HOST" vde_plug2tap -s "$work/sw-host" -d -P "$work/tap-host.pid" tap0
ip netns exec "$NS_JOIN" vde_plug2tap -s "$work/sw-join" -d -P "$work/tap-join.pid" tap0
for ns in "$NS_HOST" "$NS_JOIN"; do
  for _ in $(seq 50); do ip -n "$ns" link show tap0 >/dev/null 2>&1 && break; sleep 0.1; done
done
for pair in "$NS_HOST:$HOST_IP" "$NS_JOIN:$JOIN_IP"; do
  ns=${pair%%:*}
  ip -n "$ns" link set lo up
  ip -n "$ns" addr add "${pair#*:}/24" brd + dev tap0
  ip -n "$ns" link set tap0 up
done
# An empty chain per namespace; each condition fills it with its loss rule.
for ns in "$NS_HOST" "$NS_JOIN"; do
  ip netns exec "$ns" nft add table inet lab
  ip netns exec "$ns" nft add chain inet lab in '{ type filter hook input priority 0; }'
done

set_condition() {  # delay_each_way jitter loss
  [ -e "$work/wire.pid" ] && kill "$(cat "$work/wire.pid")" 2>/dev/null && sleep 0.2
  rm -f "$work/wire.pid"
  local delay=()
  [ "$1" -gt 0 ] && delay=(-d "$1+$2")
  wirefilter -v "$work/sw-host:$work/sw-join" "${delay[@]}" --daemon --pidfile "$work/wire.pid"
  wait_for "$work/wire.pid"
  for ns in "$NS_HOST" "$NS_JOIN"; do
    ip netns exec "$ns" nft flush chain inet lab in
    [ "$3" -gt 0 ] && ip netns exec "$ns" nft add rule inet lab in \
      meta l4proto udp numgen random mod 100 '<' "$3" drop
  done
  sleep 0.3
}

# Round trip and loss as the link really is: 200 UDP pings, 20 ms apart.
measure_link() {
  ip netns exec "$NS_JOIN" python3 scripts/udp-ping.py echo 9999 8 &
  local echo_pid=$!
  sleep 0.3
  ip netns exec "$NS_HOST" python3 scripts/udp-ping.py ping "$JOIN_IP:9999" 200
  kill "$echo_pid" 2>/dev/null
  wait "$echo_pid" 2>/dev/null || true
}

run_match() {  # condition-name index seed
  local dir="$work/$1-$2"
  mkdir -p "$dir/host" "$dir/join"
  local common=(--headless --offline --bot --matches "$MATCHES" --seconds 600)
  ip netns exec "$NS_HOST" timeout "$RUN_TIMEOUT" "$BIN" "${common[@]}" --seed "$3" \
    --data-dir "$dir/host" --host "$PORT" >"$dir/host.json" 2>"$dir/host.err" &
  local host_pid=$!
  sleep 0.3
  ip netns exec "$NS_JOIN" timeout "$RUN_TIMEOUT" "$BIN" "${common[@]}" --seed "$(( $3 + 1000 ))" \
    --data-dir "$dir/join" --join "$HOST_IP:$PORT" >"$dir/join.json" 2>"$dir/join.err" &
  local join_pid=$!
  wait "$join_pid" || echo "join exit $?" >>"$dir/join.err"
  # A joiner that never got in leaves the host waiting for another: 20 s more, then it goes.
  for _ in $(seq 200); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$host_pid" 2>/dev/null || true
  wait "$host_pid" || echo "host exit $?" >>"$dir/host.err"
}

echo "netplay-lab: $K matches per condition; seeds from $SEED; $BIN" >&2
results="$work/results.txt"
: >"$results"
for condition in $CONDITIONS; do
  IFS=: read -r name delay jitter loss <<<"$condition"
  echo "netplay-lab: $name (delay ${delay}+-${jitter} ms each way, ${loss}% loss each way)" >&2
  set_condition "$delay" "$jitter" "$loss"
  link=$(measure_link)
  if [ "${LINK_ONLY:-0}" = 1 ]; then
    printf '%-10s %s\n' "$name" "$link"
    continue
  fi
  for i in $(seq "$K"); do
    run_match "$name" "$i" "$(( SEED + i - 1 ))"
    echo "$name $link $work/$name-$i" >>"$results"
  done
done
[ "${LINK_ONLY:-0}" = 1 ] && exit 0
# A match is identical on both sides when both JSON lines carry the same results and both
# tapes the same state hashes (every 60th frame and the last); the stalls come from the
# JSON line's "network" object: a stall is a frame that waited longer than a frame for the
# other side's stick.
python3 - "$results" <<'PY'
import glob, json, math, sys

def line_of(path):
    try:
        with open(path) as f:
            return json.loads(f.read().strip().splitlines()[-1])
    except (OSError, ValueError, IndexError):
        return None

def hashes_of(folder):
    out = []
    for tape in sorted(glob.glob(folder + "/replays/*.tape")):
        lines = open(tape).read().splitlines()
        start = next((i for i, l in enumerate(lines) if l.startswith("hashes ")), None)
        if start is None:
            return None
        out.append(lines[start:start + 1 + int(lines[start].split()[1])])
    return out or None

rows, order = {}, []
for entry in open(sys.argv[1]):
    name, rtt, spread, loss, run = entry.split()
    if name not in rows:
        order.append(name)
        rows[name] = {"link": (rtt, spread, loss), "runs": []}
    rows[name]["runs"].append(run)

print(f"{'condition':<11}{'ping rtt':>9}{'spread':>7}{'loss/way':>9}{'session rtt':>12}{'delay':>7}"
      f"{'identical':>11}{'stalls/min':>11}{'longest ms':>11}  ended")
for name in order:
    row = rows[name]
    rtt, spread, loss = (v.split("=")[1] for v in row["link"])
    one_way = 100 * (1 - math.sqrt(max(0.0, 1 - float(loss) / 100)))
    same, delays, rtts, stalls, frames, longest, ended = 0, set(), [], 0, 0, 0.0, []
    for run in row["runs"]:
        host, join = line_of(run + "/host.json"), line_of(run + "/join.json")
        hh, jh = hashes_of(run + "/host"), hashes_of(run + "/join")
        if host and join and host.get("results") and host["results"] == join.get("results") and hh and hh == jh:
            same += 1
        for side in (host, join):
            net = (side or {}).get("network") or {}
            if "input_delay" in net: delays.add(str(net["input_delay"]))
            if net.get("round_trip_ms"): rtts.append(net["round_trip_ms"])
            stalls += net.get("stalled_frames", 0)
            frames += net.get("frames", 0)
            longest = max(longest, net.get("longest_wait_ms", 0))
            if net.get("ended") and not (side or {}).get("results"): ended.append(net["ended"])
    per_min = f"{stalls / (frames / 3600):.1f}" if frames else "-"
    session_rtt = f"{sum(rtts) / len(rtts):.1f}" if rtts else "-"
    print(f"{name:<11}{rtt:>9}{spread:>7}{one_way:>8.1f}%{session_rtt:>12}{'/'.join(sorted(delays)) or '-':>7}"
          f"{same:>5} of {len(row['runs']):<3}{per_min:>11}{longest:>11.0f}  {'; '.join(sorted(set(ended))) or '-'}")
PY
