#!/usr/bin/env python3
"""Writes the sample tidal atlas of examples/home/tides: solent.pos (diamond positions, two
six-byte reals each: latitude north positive, longitude west positive) and solent.FLO (13
set/rate pairs per diamond for high water -6 to +6 hours, 16-bit little-endian, rate in
tenths of a knot).

The streams are an illustration for trying the program near Portsmouth and Spithead, not
tidal data for navigation.
"""
import math
import os
import struct
import sys


def real48(x):
    if x == 0:
        return bytes(6)
    neg = x < 0
    m, e2 = math.frexp(abs(x))          # abs(x) = m * 2**e2, m in [0.5, 1)
    sig = int(math.ldexp(m, 53))
    kept = (sig >> 13) + ((sig >> 12) & 1)
    exp = e2 - 1
    if kept >> 40:
        kept >>= 1
        exp += 1
    frac = kept & ((1 << 39) - 1)
    out = bytearray(6)
    out[0] = exp + 129
    for i in range(1, 5):
        out[i] = (frac >> (8 * (i - 1))) & 0xFF
    out[5] = ((frac >> 32) & 0x7F) | (0x80 if neg else 0)
    return bytes(out)


# name, latitude, longitude (west positive), flood set, peak rate in tenths of a knot
DIAMONDS = [
    ("Harbour entrance", 50.7885, 1.1080, 340, 32),
    ("Spit Sand", 50.7770, 1.1000, 20, 22),
    ("Gilkicker", 50.7700, 1.1350, 80, 24),
    ("Spithead", 50.7580, 1.0850, 70, 20),
    ("Ryde Middle", 50.7450, 1.1250, 75, 18),
    ("Horse Sand", 50.7500, 1.0350, 60, 17),
    ("Hill Head", 50.7950, 1.2400, 110, 14),
    ("Stokes Bay", 50.7750, 1.1700, 85, 20),
]


def stream(flood_set, peak, hour):
    # Flood from about five hours before high water, ebb after it; the rate follows a sine.
    phase = (hour + 5) / 12.0 * 2 * math.pi
    rate = peak * math.sin(phase)
    set_ = flood_set if rate >= 0 else (flood_set + 180) % 360
    return set_, int(round(abs(rate)))


def main(folder):
    with open(os.path.join(folder, "solent.pos"), "wb") as pos, open(os.path.join(folder, "solent.FLO"), "wb") as flo:
        for _, lat, lon, flood, peak in DIAMONDS:
            pos.write(real48(lat) + real48(lon))
            for hour in range(-6, 7):
                s, r = stream(flood, peak, hour)
                flo.write(struct.pack("<hh", s, r))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "examples", "home", "tides"))
