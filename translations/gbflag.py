#!/usr/bin/env python3
"""Draws the flag of the English language folder (workdir/GB/flag.png): a Union-flag
pattern in the 5:3 shape of the German flag, smoothed by 4x4 supersampling.
Usage: gbflag.py OUT.png"""
import math
import struct
import sys
import zlib

UNITS_W, UNITS_H = 50.0, 30.0   # drawing units; the stripe widths below are in these
SCALE = 2                       # pixels per unit
SAMPLES = 4                     # supersampling per axis

BLUE = (1, 33, 105)
WHITE = (255, 255, 255)
RED = (200, 16, 46)


def colour_at(u, v):
    cu, cv = UNITS_W / 2, UNITS_H / 2
    du, dv = u - cu, v - cv
    # The diagonal arm this point lies in, as a unit vector from the centre to its corner.
    ku = UNITS_W / 2 if du >= 0 else -UNITS_W / 2
    kv = UNITS_H / 2 if dv >= 0 else -UNITS_H / 2
    length = math.hypot(ku, kv)
    ku, kv = ku / length, kv / length
    # Distance to the left of the arm, walking outwards (y grows downwards): the red
    # saltire lies on that side of each arm, which gives the counterchanged pinwheel.
    left = du * kv - dv * ku
    colour = BLUE
    if abs(left) <= 3:
        colour = WHITE
    if 0 <= left <= 2:
        colour = RED
    if abs(du) <= 5 or abs(dv) <= 5:
        colour = WHITE
    if abs(du) <= 3 or abs(dv) <= 3:
        colour = RED
    return colour


def pixel(x, y):
    total = [0, 0, 0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            u = (x + (sx + 0.5) / SAMPLES) / SCALE
            v = (y + (sy + 0.5) / SAMPLES) / SCALE
            for i, c in enumerate(colour_at(u, v)):
                total[i] += c
    return bytes(round(c / SAMPLES ** 2) for c in total)


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)


def main(out):
    width, height = int(UNITS_W * SCALE), int(UNITS_H * SCALE)
    rows = b''.join(b'\0' + b''.join(pixel(x, y) for x in range(width)) for y in range(height))
    png = (b'\x89PNG\r\n\x1a\n'
           + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(rows, 9))
           + chunk(b'IEND', b''))
    with open(out, 'wb') as f:
        f.write(png)


if __name__ == '__main__':
    main(sys.argv[1])
