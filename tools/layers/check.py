#!/usr/bin/env python3
"""Checks that every include of the game's sources points down the layers: a folder includes only
itself and the folders beneath it, and nothing in platform/ includes a game header. Prints each
include that breaks the order and exits 1 if there is any, apart from those still listed in
crossings-to-remove.txt beside this script; a listed one that has gone must leave the list too, so
that it only shrinks. CMakeLists.txt links the listed folders back up until then.

    tools/layers/check.py [ROOT]
"""
import os
import re
import sys

# From the top down; the same order as the libraries' links in CMakeLists.txt.
LAYERS = ["app", "popups", "screens", "ads", "promotion", "config", "economy", "services",
          "gameplay", "effects", "sound", "platform"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    top = path.split("/", 1)[0]
    return LAYERS.index(top) if top in LAYERS else None


def crossings(root):
    found = []
    for top in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                own = layer_of(path)
                for target in INCLUDE.findall(text):
                    to = layer_of(target)
                    if to is not None and to < own:
                        found.append(f"{path} -> {target} ({LAYERS[own]}/ may not include {LAYERS[to]}/)")
    return found


def listed(root):
    path = os.path.join(root, "tools", "layers", "crossings-to-remove.txt")
    with open(path, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", ".."))
    allowed = listed(root)
    found = crossings(root)
    bad = [c for c in found if c.split(" (")[0] not in allowed]
    gone = sorted(allowed - {c.split(" (")[0] for c in found})
    for line in bad:
        print(line)
    for line in gone:
        print(f"{line}: no longer crosses; take it off crossings-to-remove.txt")
    if bad:
        print(f"{len(bad)} include(s) point up the layers; turn each into a signal the lower layer "
              "declares and app/ connects", file=sys.stderr)
    return 1 if bad or gone else 0


if __name__ == "__main__":
    sys.exit(main())
