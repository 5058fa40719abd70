#!/usr/bin/env python3
"""Lays out the browser build's folder (build/web) from the program, the page's sources and the
cached sounds, icons and fonts. Every file but index.html and sw.js gets its content's hash in its
name (veldrano.3f2a9c1b0d.wasm), so a server may let browsers keep it for a year; index.html and
the offline worker name this build's files. Beside every hashed file that compresses (not the
pictures and sounds) lies its Brotli copy (NAME.br), for servers that send it to browsers that take
it; index.html and sw.js, small and asked for every time, have none.
Prints the first frame's files, one a line.

Usage: page.py OUT PROGRAM_DIR SOUNDS_DIR ICONS_DIR CJK_DIR"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEB = os.path.join(ROOT, "web")
CJK_FOLDER = "/usr/share/fonts/opentype/noto"

MANIFEST = {
    "name": "VELDRANO",
    "short_name": "VELDRANO",
    "description": "A one-touch 3D arcade game: a ball rolls along an endless zig-zag road, and a tap "
                   "turns the arrow of the corner ahead.",
    "id": "./",
    "start_url": "./",
    "scope": "./",
    "display": "fullscreen",
    "display_override": ["fullscreen", "standalone"],
    "orientation": "any",
    "background_color": "#1d2a3a",
    "theme_color": "#1d2a3a",
    "categories": ["games"],
    "lang": "en",
}


def hashed_name(name, body):
    stem, dot, ext = name.rpartition(".")
    digest = hashlib.sha256(body).hexdigest()[:10]
    return f"{stem}.{digest}.{ext}" if dot else f"{name}.{digest}"


class Site:
    def __init__(self, out):
        self.out = out
        self.names = {}  # source name -> hashed name, both relative to out

    def put(self, name, body):
        """Writes body under its hashed name; returns that name."""
        folder, base = os.path.split(name)
        final = os.path.join(folder, hashed_name(base, body)) if folder else hashed_name(base, body)
        os.makedirs(os.path.join(self.out, folder), exist_ok=True)
        with open(os.path.join(self.out, final), "wb") as f:
            f.write(body)
        self.names[name] = final
        return final

    def put_file(self, name, path):
        with open(path, "rb") as f:
            return self.put(name, f.read())

    def fill(self, text):
        """@name@ -> the hashed name of name."""
        for name, final in self.names.items():
            text = text.replace(f"@{name}@", final)
        return text


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def compress(out):
    """Brotli copies, made side by side (the program's takes some seconds)."""
    jobs = []
    for folder, _, names in os.walk(out):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith((".png", ".ogg", ".br")) or name in ("index.html", "sw.js") or os.path.getsize(path) < 1024:
                continue
            jobs.append(subprocess.Popen(["brotli", "--quality=11", "--force", "--keep", "-o", path + ".br", path]))
    for job in jobs:
        if job.wait() != 0:
            sys.exit("page.py: brotli failed")


def main():
    out, program, sounds, icons, cjk = sys.argv[1:6]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    site = Site(out)

    later = {}
    for name in sorted(os.listdir(sounds)):
        if name.endswith(".ogg"):
            later["/assets/sounds/" + name] = site.put_file("sounds/" + name, os.path.join(sounds, name))
    fonts = {}
    if os.path.isdir(cjk):
        for name in sorted(os.listdir(cjk)):
            if name.endswith(".ttc"):
                later[CJK_FOLDER + "/" + name] = site.put_file("fonts/" + name, os.path.join(cjk, name))

    icon_entries = []
    for name in sorted(os.listdir(icons)):
        final = site.put_file("icons/" + name, os.path.join(icons, name))
        size = name.split("-")[-1].split(".")[0]
        if name.startswith("icon-maskable-"):
            icon_entries.append({"src": final, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "maskable"})
        elif size in ("192", "512"):
            icon_entries.append({"src": final, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    site.put("manifest.webmanifest", json.dumps({**MANIFEST, "icons": icon_entries}, indent=2).encode())

    build = {
        "wasm": site.put_file("veldrano.wasm", os.path.join(program, "veldrano.wasm")),
        "data": site.put_file("veldrano.data", os.path.join(program, "veldrano.data")),
        "js": site.put_file("veldrano.js", os.path.join(program, "veldrano.js")),
        "later": later,
    }
    build["wasmBytes"] = os.path.getsize(os.path.join(out, build["wasm"]))
    build["dataBytes"] = os.path.getsize(os.path.join(out, build["data"]))
    site.put_file("page.css", os.path.join(WEB, "page.css"))
    page = read(os.path.join(WEB, "page.js"))
    marker = "/*@BUILD@*/"
    start = page.index(marker)
    end = page.index(";", start)
    page = page[:start] + json.dumps(build, separators=(",", ":")) + page[end:]
    site.put("page.js", page.encode())

    index = site.fill(read(os.path.join(WEB, "index.html")))
    if "@" in index.replace("@media", ""):
        missing = index[index.index("@"):][:60]
        sys.exit(f"page.py: index.html names a file the build does not have: {missing}")
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(index)

    files = sorted(site.names.values())
    version = hashlib.sha256("\n".join(files).encode()).hexdigest()[:12]
    worker = read(os.path.join(WEB, "sw.js"))
    worker = worker.replace("/*@VERSION@*/ 'unbuilt'", json.dumps(version))
    worker = worker.replace("/*@FILES@*/ []", json.dumps(files, indent=0))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    compress(out)

    # What the first frame needs: the page, the program and its data.
    first = ["index.html", build["js"], build["wasm"], build["data"], site.names["page.js"], site.names["page.css"]]
    print("\n".join(first))


if __name__ == "__main__":
    main()
