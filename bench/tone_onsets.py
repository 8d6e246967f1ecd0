#!/usr/bin/env python3
"""Stamps the sounds that begin on a PulseAudio source, as they arrive.

Usage: tone_onsets.py SOURCE RATE
Records SOURCE (s16le mono at RATE) with parec and prints, one a line, the
wall-clock time (seconds since the epoch) at which each sound began after at
least a second of silence. A block's samples are stamped back from the moment
the block arrived, one sample period each, so a stamp is late by the way from
the server to this script (about a millisecond at the latency asked for) and
early by as much as the sink renders ahead of its clock.
"""
import os
import subprocess
import sys
import time

LATENCY_MSEC = 1
SILENCE_SEC = 1.0
BYTES_PER_SAMPLE = 2


def main():
    source, rate = sys.argv[1], int(sys.argv[2])
    parec = subprocess.Popen(
        ["parec", f"--latency-msec={LATENCY_MSEC}", "-d", source, "--format=s16le", f"--rate={rate}",
         "--channels=1", "--raw"], stdout=subprocess.PIPE, bufsize=0)
    fd = parec.stdout.fileno()
    received = 0          # samples so far
    last_sound = None     # the sample index of the last sound heard
    pending = b""
    while True:
        block = os.read(fd, 65536)
        arrived = time.time()
        if not block:
            break
        block = pending + block
        usable = len(block) - len(block) % BYTES_PER_SAMPLE
        pending = block[usable:]
        count = usable // BYTES_PER_SAMPLE
        data = block[:usable]
        quiet_before = len(data) - len(data.lstrip(b"\0"))
        if quiet_before < usable:
            # Only the first and the last sound of a block matter: a block is
            # a few milliseconds, far shorter than the silence that parts tones.
            first = received + quiet_before // BYTES_PER_SAMPLE
            if last_sound is None or first - last_sound > SILENCE_SEC * rate:
                print(f"{arrived - (received + count - first) / rate:.6f}", flush=True)
            last_sound = received + (len(data.rstrip(b"\0")) - 1) // BYTES_PER_SAMPLE
        received += count


if __name__ == "__main__":
    main()
