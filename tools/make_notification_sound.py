#!/usr/bin/env python3
"""Writes the new-booking chime, assets/sounds/notification.wav.

Two soft bell notes (a rising fifth) with a few overtones and an exponential
decay: 16-bit mono PCM, 44.1 kHz, under half a second. The output is the same
on every run, so the committed file can be checked against this script.

    python3 tools/make_notification_sound.py [output.wav]
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
DURATION_S = 0.45
PEAK = 0.6  # of full scale, leaves headroom for the overlap of the two notes

# (start in seconds, fundamental in Hz, decay time constant in seconds)
NOTES = [
    (0.00, 880.00, 0.09),    # A5
    (0.12, 1318.51, 0.12),   # E6
]
# Overtones of a small bell: (frequency ratio, relative amplitude)
PARTIALS = [(1.0, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.05)]
ATTACK_S = 0.004  # avoids a click at each note's start
FADE_OUT_S = 0.03  # the file ends in silence


def sample(t):
    value = 0.0
    for start, freq, decay in NOTES:
        local = t - start
        if local < 0:
            continue
        envelope = math.exp(-local / decay) * min(1.0, local / ATTACK_S)
        for ratio, amplitude in PARTIALS:
            value += amplitude * envelope * math.sin(2 * math.pi * freq * ratio * local)
    return value


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "assets", "sounds", "notification.wav")
    path = sys.argv[1] if len(sys.argv) > 1 else default

    count = int(RATE * DURATION_S)
    raw = [sample(i / RATE) for i in range(count)]
    fade_from = count - int(RATE * FADE_OUT_S)
    for i in range(fade_from, count):
        raw[i] *= (count - 1 - i) / (count - 1 - fade_from)
    scale = PEAK / max(abs(v) for v in raw)
    frames = b"".join(struct.pack("<h", int(round(v * scale * 32767))) for v in raw)

    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
