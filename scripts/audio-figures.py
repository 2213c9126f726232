#!/usr/bin/env python3
"""Figures for a raw capture of the game's sound (signed 16-bit, interleaved).

  audio-figures.py FILE [--rate 44100] [--channels 2]

Prints one JSON line: RMS and peak (dBFS, over the whole capture and over the
sounding part), flat-topped runs, the share of energy below 300 Hz and 200 Hz,
and a loudness in LUFS. The band shares and the K-weighting come from sox
filters (sinc low-passes with a 30 Hz transition band; highpass 38 Hz Q 0.5 + treble +4 dB at 1681 Hz for
K-weighting); blocks of 400 ms with 75% overlap, gated at -70 LUFS and then
10 LU under the ungated mean, as broadcast loudness meters do.
"""
import argparse
import array
import json
import math
import subprocess
import sys


def read_mono(path, channels, sox_effects=None, rate=44100):
    """The capture's first channel (the mix is the same on both), through sox effects if given."""
    if sox_effects:
        cmd = ["sox", "-t", "raw", "-r", str(rate), "-e", "signed", "-b", "16", "-c", str(channels), path,
               "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-", "remix", "1"] + sox_effects
        data = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        out = array.array("f")
        out.frombytes(data[: len(data) // 4 * 4])
        return out
    raw = array.array("h")
    with open(path, "rb") as f:
        raw.frombytes(f.read())
    if sys.byteorder != "little":
        raw.byteswap()
    return array.array("f", (v / 32768.0 for v in raw[0::channels]))


def energy(x):
    return sum(v * v for v in x)


def db(v):
    return round(20 * math.log10(v), 2) if v > 0 else None


def flat_runs(pcm, min_len, level):
    """Runs of at least min_len samples over level whose values stay within 1 LSB: a squared-off top."""
    runs, longest, i, n = 0, 0, 0, len(pcm)
    while i < n:
        v = pcm[i]
        if abs(v) < level:
            i += 1
            continue
        j = i + 1
        lo = hi = v
        while j < n and abs(pcm[j]) >= level:
            lo, hi = min(lo, pcm[j]), max(hi, pcm[j])
            if hi - lo > 1:
                break
            j += 1
        if j - i >= min_len:
            runs += 1
            longest = max(longest, j - i)
        i = j if j > i + 1 else i + 1
    return runs, longest


def loudness(k, rate):
    block, hop = int(0.4 * rate), int(0.1 * rate)
    # Both channels carry the same mix: their mean squares add.
    blocks = []
    for start in range(0, max(1, len(k) - block + 1), hop):
        seg = k[start : start + block]
        if seg:
            blocks.append(2 * energy(seg) / len(seg))
    to_lufs = lambda ms: -0.691 + 10 * math.log10(ms) if ms > 0 else -math.inf
    gated = [b for b in blocks if to_lufs(b) > -70]
    if not gated:
        return None
    relative = to_lufs(sum(gated) / len(gated)) - 10
    gated = [b for b in gated if to_lufs(b) > relative]
    return round(to_lufs(sum(gated) / len(gated)), 2)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("file")
    p.add_argument("--rate", type=int, default=44100)
    p.add_argument("--channels", type=int, default=2)
    a = p.parse_args()

    raw = array.array("h")
    with open(a.file, "rb") as f:
        raw.frombytes(f.read())
    pcm = raw[0 :: a.channels]
    x = [v / 32768.0 for v in pcm]
    n = len(x)
    total = energy(x)
    # The sounding part: 50 ms blocks above -60 dBFS, so silence before the first sound
    # does not water the RMS down.
    blk = int(0.05 * a.rate)
    sounding = [x[i : i + blk] for i in range(0, n, blk)]
    sounding = [b for b in sounding if b and math.sqrt(energy(b) / len(b)) > 0.001]
    sounding_energy = sum(energy(b) for b in sounding)
    sounding_n = sum(len(b) for b in sounding)
    block_rms = sorted(math.sqrt(energy(b) / len(b)) for b in sounding)
    low300 = energy(read_mono(a.file, a.channels, ["sinc", "-t", "30", "-300"], a.rate))
    low200 = energy(read_mono(a.file, a.channels, ["sinc", "-t", "30", "-200"], a.rate))
    kw = read_mono(a.file, a.channels, ["highpass", "38", "0.5q", "treble", "4", "1681", "0.7q"], a.rate)
    runs, longest = flat_runs(pcm, 8, 16384)
    print(json.dumps({
        "file": a.file,
        "seconds": round(n / a.rate, 2),
        "rms_dbfs": db(math.sqrt(total / n)) if n else None,
        "sounding_rms_dbfs": db(math.sqrt(sounding_energy / sounding_n)) if sounding_n else None,
        "loud_50ms_p95_dbfs": db(block_rms[int(0.95 * (len(block_rms) - 1))]) if block_rms else None,
        "peak_dbfs": db(max((abs(v) for v in x), default=0)),
        "flat_runs": runs,
        "flat_longest_ms": round(1000 * longest / a.rate, 3),
        "share_below_300hz": round(low300 / total, 3) if total else None,
        "share_below_200hz": round(low200 / total, 3) if total else None,
        "loudness_lufs": loudness(kw, a.rate),
    }))


if __name__ == "__main__":
    main()
