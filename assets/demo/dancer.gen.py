#!/usr/bin/env python3
"""Writes demo/dancer.gif: a looping animated GIF (a star bouncing over a stage light) that the
desktop demo plays as a sprite. Plain GIF89a with an uncompressed-style LZW stream, so no imaging
library is needed."""
import math
import os
import struct
import sys

W, H, FRAMES = 96, 96, 12
PALETTE = [(0, 0, 0), (255, 212, 59), (232, 51, 107), (90, 200, 250)]  # 0 is transparent


def lzw(pixels):
    """Codes of 9 bits (min code size 8): literals only, with a clear code before the table grows."""
    clear, end = 256, 257
    codes = [clear]
    run = 0
    for p in pixels:
        if run == 250:
            codes.append(clear)
            run = 0
        codes.append(p)
        run += 1
    codes.append(end)
    out, acc, nbits = bytearray(), 0, 0
    for c in codes:
        acc |= c << nbits
        nbits += 9
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8
    if nbits:
        out.append(acc & 0xFF)
    blocks = bytearray([8])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def star(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


def inside(poly, x, y):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[i - 1]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def frame(i):
    t = i / FRAMES
    cy = 30 + 34 * abs(math.sin(math.pi * t))
    spin = 1.0 + 0.15 * math.cos(2 * math.pi * t)
    poly = star(W / 2, cy, 26 * spin, 11 * spin)
    px = []
    for y in range(H):
        for x in range(W):
            if inside(poly, x + 0.5, y + 0.5):
                px.append(1)
            elif y > 80 and abs(x - W / 2) < 40 - (y - 80):
                px.append(3 if i % 2 else 2)  # the stage light blinks
            else:
                px.append(0)
    return px


def main():
    out_dir = sys.argv[1]
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", W, H, 0xF1, 0, 0))  # 4-colour global map
    for c in PALETTE:
        data += bytes(c)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for i in range(FRAMES):
        data += b"\x21\xF9\x04" + bytes([0x09]) + struct.pack("<H", 8) + b"\x00\x00"  # dispose to bg, transparent 0
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        data += lzw(frame(i))
    data += b"\x3B"
    with open(os.path.join(out_dir, "dancer.gif"), "wb") as f:
        f.write(data)
    print("dancer.gif")


if __name__ == "__main__":
    main()
