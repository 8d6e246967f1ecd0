#!/usr/bin/env python3
"""Finds the tones in a raw s16le mono recording and checks the alarm figure.

Usage: find_tones.py RECORDING RATE
Prints one line per tone (start, length, frequency); exits 1 unless the first
four tones are 1046, 1318 and 1046 Hz of about 160 ms with short gaps, then,
after the pause, 1046 Hz again.
"""
import array
import math
import sys

WINDOW_MS = 5
FIGURE_HZ = (1046, 1318, 1046, 1046)
HZ_TOLERANCE = 0.02
TONE_MS = (120, 220)
GAP_MS = ((30, 250), (30, 250), (850, 1200))


def windows_loud(samples, size):
    rms = []
    for start in range(0, len(samples) - size + 1, size):
        chunk = samples[start:start + size]
        rms.append(math.sqrt(sum(s * s for s in chunk) / size))
    threshold = max(rms, default=0) * 0.25
    return [r > threshold and r > 500 for r in rms]


def segments(loud, size):
    found, begin = [], None
    for i, on in enumerate(loud + [False]):
        if on and begin is None:
            begin = i
        elif not on and begin is not None:
            found.append((begin * size, i * size))
            begin = None
    return found


def frequency(samples, rate):
    rising = [i for i in range(1, len(samples)) if samples[i - 1] < 0 <= samples[i]]
    if len(rising) < 2:
        return 0.0
    return (len(rising) - 1) * rate / (rising[-1] - rising[0])


def main():
    path, rate = sys.argv[1], int(sys.argv[2])
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    size = rate * WINDOW_MS // 1000
    ms = lambda n: n * 1000 / rate
    trim = rate // 100  # leave out the fades when measuring the pitch
    tones = []
    for begin, end in segments(windows_loud(samples, size), size):
        if ms(end - begin) < 50:
            continue
        hz = frequency(samples[begin + trim:end - trim], rate)
        tones.append((begin, end, hz))
        print(f"tone at {ms(begin):.0f} ms, {ms(end - begin):.0f} ms long, {hz:.1f} Hz")

    problems = []
    if len(tones) < len(FIGURE_HZ):
        problems.append(f"found {len(tones)} tones, want at least {len(FIGURE_HZ)}")
    for (begin, end, hz), want in zip(tones, FIGURE_HZ):
        if abs(hz - want) > want * HZ_TOLERANCE:
            problems.append(f"{hz:.1f} Hz where {want} Hz belongs")
        if not TONE_MS[0] <= ms(end - begin) <= TONE_MS[1]:
            problems.append(f"a tone of {ms(end - begin):.0f} ms")
    for (_, end, _), (begin, _, _), (low, high) in zip(tones, tones[1:], GAP_MS):
        if not low <= ms(begin - end) <= high:
            problems.append(f"a gap of {ms(begin - end):.0f} ms")
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
