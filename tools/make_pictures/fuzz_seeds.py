#!/usr/bin/python3
"""Writes the seed pictures of the picture_bytes fuzz target (fuzz/corpus/picture_bytes).

Tiny pictures in the forms a download can take: PNG in every colour type, JPEG baseline,
progressive, grey and CMYK, one picture below the cross-promotion's smallest side, and a BMP and a
GIF (formats the game does not take). Needs Pillow (Debian: python3-pil).
Run from the repository root with the system Python: /usr/bin/python3 tools/make_pictures/fuzz_seeds.py
"""
import os

from PIL import Image

OUT = os.path.join("fuzz", "corpus", "picture_bytes")


def gradient(mode, w, h):
    img = Image.new("RGBA", (w, h))
    for y in range(h):
        for x in range(w):
            img.putpixel((x, y), (x * 255 // max(w - 1, 1), y * 255 // max(h - 1, 1), 128, 64 + x * 8 % 192))
    if mode == "RGBA":
        return img
    if mode == "P":
        return img.convert("RGB").convert("P", palette=Image.ADAPTIVE, colors=8)
    return img.convert(mode)


def main():
    os.makedirs(OUT, exist_ok=True)
    save = lambda img, name, **kw: img.save(os.path.join(OUT, name), **kw)
    save(gradient("RGB", 16, 16), "rgb_16.png", optimize=True)
    save(gradient("RGBA", 24, 16), "rgba_24x16.png", optimize=True)
    palette = gradient("P", 16, 16)
    save(palette, "palette_16.png", transparency=0)
    save(gradient("L", 16, 20), "grey_16x20.png")
    save(gradient("LA", 16, 16), "grey_alpha_16.png")
    save(gradient("L", 16, 16).convert("I"), "grey16bit_16.png")
    save(gradient("RGB", 8, 8), "too_small_8.png")
    save(gradient("RGB", 16, 16), "baseline_16.jpg", quality=80)
    save(gradient("RGB", 24, 16), "progressive_24x16.jpg", quality=70, progressive=True)
    save(gradient("L", 16, 16), "grey_16.jpg", quality=75)
    save(gradient("RGB", 16, 16).convert("CMYK"), "cmyk_16.jpg", quality=75)
    save(gradient("RGB", 16, 16), "no_subsampling_16.jpg", quality=60, subsampling=0)
    save(gradient("RGB", 16, 16), "picture_16.bmp")
    save(gradient("P", 16, 16), "picture_16.gif")


if __name__ == "__main__":
    main()
