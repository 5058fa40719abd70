#!/usr/bin/env python3
"""Draws the cross-promotion pictures of the sample server folder (assets/sample-server/pictures).

Standard library only. Each of the makers' other games gets a colour pair and a motif; the menu-ad
pictures come in a portrait and a landscape shape, the strip tiles are square.
Run from the repository root: python3 tools/make_pictures/make_pictures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join("assets", "sample-server", "pictures")

GAMES = {
    "orbit-hop": ((42, 32, 92), (250, 120, 92), "orbits"),
    "tile-drift": ((18, 84, 112), (120, 230, 200), "tiles"),
    "stack-rush": ((96, 28, 64), (255, 196, 84), "stack"),
}


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def painter(w, h, dark, light, motif):
    s = min(w, h)
    def pixel(x, y):
        # A diagonal gradient from the dark colour to a lifted one.
        t = (x / w * 0.35 + y / h * 0.65)
        base = mix(dark, mix(dark, light, 0.45), t)
        u, v = (x - w / 2) / s, (y - h * 0.45) / s
        ink = 0.0
        if motif == "orbits":
            r = math.hypot(u, v)
            ring = abs(r - 0.3)
            ink = 1.0 if r < 0.11 else (0.55 if ring < 0.012 else 0.0)
            bx, by = u - 0.3 * math.cos(0.7), v + 0.3 * math.sin(0.7)
            if math.hypot(bx, by) < 0.05:
                ink = 0.85
        elif motif == "tiles":
            for k in range(-2, 3):
                cx, cy = k * 0.16, -k * 0.09
                if abs(u - cx) + abs(v - cy) * 1.7 < 0.085:
                    ink = 1.0 - abs(k) * 0.18
        else:
            for k in range(5):
                top = 0.18 - k * 0.085
                half = 0.26 - k * 0.035 + (0.02 if k % 2 else 0.0)
                if top - 0.07 < v < top and abs(u + (0.03 if k % 2 else -0.03)) < half:
                    ink = 0.55 + k * 0.1
        return bytes(mix(base, light, min(1.0, ink)))
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (dark, light, motif) in GAMES.items():
        if name != "stack-rush":
            png(os.path.join(OUT, name + "-port.png"), 540, 810, painter(540, 810, dark, light, motif))
            png(os.path.join(OUT, name + "-land.png"), 810, 500, painter(810, 500, dark, light, motif))
        png(os.path.join(OUT, name + "-tile.png"), 256, 256, painter(256, 256, dark, light, motif))


if __name__ == "__main__":
    main()
