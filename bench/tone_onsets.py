#!/usr/bin/env python3
"""Stamps the sounds that begin on a PulseAudio source.

Usage: tone_onsets.py SOURCE RATE
Records SOURCE (s16le mono at RATE) with parec and prints, one a line, the
wall-clock time (seconds since the epoch) at which each sound began after at
least a second of silence. The source's samples come at the steady pace of
its clock, the blocks that carry them less steadily: a block reaches this
script late by however long the server, parec and this script waited for a
processor. So a sample is stamped by its place in the recording and the
median, over the second around it, of when the blocks arrived against their
places, which one block that came late or early does not move.
"""
import collections
import os
import statistics
import subprocess
import sys
import time

LATENCY_MSEC = 1
SILENCE_SEC = 1.0
WINDOW_SEC = 0.5  # on each side of a sound's start
BYTES_PER_SAMPLE = 2


def main():
    source, rate = sys.argv[1], int(sys.argv[2])
    parec = subprocess.Popen(
        ["parec", f"--latency-msec={LATENCY_MSEC}", "-d", source, "--format=s16le", f"--rate={rate}",
         "--channels=1", "--raw"], stdout=subprocess.PIPE, bufsize=0)
    fd = parec.stdout.fileno()
    received = 0          # samples so far
    last_sound = None     # the index of the last sample that was not silent
    starts = []           # the indices of sounds begun, not yet stamped
    # (index after a block's last sample, arrival time minus that index's time)
    offsets = collections.deque()
    pending = b""
    while True:
        block = os.read(fd, 65536)
        arrived = time.time()
        if not block:
            break
        block = pending + block
        usable = len(block) - len(block) % BYTES_PER_SAMPLE
        pending = block[usable:]
        data = block[:usable]
        count = usable // BYTES_PER_SAMPLE
        quiet_before = len(data) - len(data.lstrip(b"\0"))
        if quiet_before < usable:
            # Only the first and the last sound of a block matter: a block is
            # a few milliseconds, far shorter than the silence that parts tones.
            first = received + quiet_before // BYTES_PER_SAMPLE
            if last_sound is None or first - last_sound > SILENCE_SEC * rate:
                starts.append(first)
            last_sound = received + (len(data.rstrip(b"\0")) - 1) // BYTES_PER_SAMPLE
        received += count
        offsets.append((received, arrived - received / rate))
        while offsets and offsets[0][0] < received - 4 * WINDOW_SEC * rate:
            offsets.popleft()
        while starts and received > starts[0] + WINDOW_SEC * rate:
            start = starts.pop(0)
            near = [o for end, o in offsets if abs(end - start) <= WINDOW_SEC * rate]
            print(f"{start / rate + statistics.median(near):.6f}", flush=True)


if __name__ == "__main__":
    main()
