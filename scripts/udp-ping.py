#!/usr/bin/env python3
"""A UDP echo and its pinger, for measuring a link the lab built.

  udp-ping.py echo PORT SECONDS     answers every datagram until SECONDS pass without one
  udp-ping.py ping HOST:PORT COUNT  prints rtt_ms=MEDIAN rtt_spread_ms=P90-P10 loss_pct=LOST
"""
import socket
import sys
import time


def echo(port, idle):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("0.0.0.0", port))
    s.settimeout(idle)
    try:
        while True:
            data, sender = s.recvfrom(2048)
            s.sendto(data, sender)
    except socket.timeout:
        pass


def ping(target, count):
    host, port = target.rsplit(":", 1)
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setblocking(False)
    sent = {}
    rtts = []
    # Paced sends and a reader in one loop: a lost reply costs no wait of its own.
    next_send, i = time.monotonic(), 0
    deadline = None
    while True:
        now = time.monotonic()
        if i < count and now >= next_send:
            sent[i] = now
            s.sendto(str(i).encode(), (host, int(port)))
            i += 1
            next_send = now + 0.02
            if i == count:
                deadline = now + 1.0
        try:
            data, _ = s.recvfrom(2048)
            n = int(data)
            if n in sent:
                rtts.append((time.monotonic() - sent.pop(n)) * 1000)
        except BlockingIOError:
            time.sleep(0.001)
        if deadline is not None and time.monotonic() > deadline:
            break
    rtts.sort()
    lost = 100.0 * (count - len(rtts)) / count
    if not rtts:
        print("rtt_ms=nan rtt_spread_ms=nan loss_pct=%.1f" % lost)
        return
    pick = lambda q: rtts[min(len(rtts) - 1, int(q * len(rtts)))]
    print("rtt_ms=%.1f rtt_spread_ms=%.1f loss_pct=%.1f" % (pick(0.5), pick(0.9) - pick(0.1), lost))


if __name__ == "__main__":
    if sys.argv[1] == "echo":
        echo(int(sys.argv[2]), float(sys.argv[3]))
    else:
        ping(sys.argv[2], int(sys.argv[3]))
