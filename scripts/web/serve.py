#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the browser build: the right types for .wasm, .data and the
manifest, the Brotli copy (NAME.br, made by the build) or else gzip when the browser takes it, and
the cache rules any static host of build/web
should follow: a file whose name carries its content's hash (page.3f2a9c1b0d.js) may be kept for a
year unchanged ("immutable"); index.html, sw.js and anything else are asked again every time
("no-cache", answered 304 when unchanged). Prints the address on its first line.
Usage: serve.py FOLDER [PORT]; port 0 picks a free one. VELDRANO_SERVE_TALLY=FILE appends one line
per answer, "STATUS BYTES PATH" (BYTES as sent, headers included), for measuring a visit;
VELDRANO_SERVE_NO_STORE=1 sends "no-store" for everything, as this script did for builds before
content-hashed names (measuring such a build as it was served)."""
import email.utils
import gzip
import http.server
import io
import os
import re
import sys
import threading

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript",
         ".html": "text/html; charset=utf-8", ".css": "text/css", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".ogg": "audio/ogg", ".png": "image/png",
         ".ttc": "font/collection", ".txt": "text/plain; charset=utf-8"}
HASHED = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
tally_lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if os.environ.get("VELDRANO_SERVE_NO_STORE"):
            self.send_header("Cache-Control", "no-store")
        elif HASHED.search(path):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        if not os.path.isfile(path) or path.endswith(".br"):
            return super().send_head()
        brotli = "br" in accepted and os.path.isfile(path + ".br")
        if not brotli and "gzip" not in accepted:
            return super().send_head()
        stat = os.stat(path)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        with open(path + ".br" if brotli else path, "rb") as f:
            body = f.read() if brotli else gzip.compress(f.read(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "br" if brotli else "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return io.BytesIO(body)

    def handle_one_request(self):
        tally = os.environ.get("VELDRANO_SERVE_TALLY")
        if not tally:
            return super().handle_one_request()
        counter = Counting(self.wfile)
        self.wfile = counter
        try:
            super().handle_one_request()
        finally:
            self.wfile = counter.inner
            if getattr(self, "requestline", "") and counter.bytes:
                with tally_lock, open(tally, "a", encoding="utf-8") as f:
                    f.write(f"{getattr(self, 'status_sent', 0)} {counter.bytes} {self.path}\n")

    def send_response(self, code, message=None):
        self.status_sent = code
        super().send_response(code, message)

    def log_message(self, fmt, *args):
        if os.environ.get("VELDRANO_SERVE_LOG"):
            super().log_message(fmt, *args)


class Counting(io.RawIOBase):
    """The connection's writer, counting what goes out."""

    def __init__(self, inner):
        self.inner = inner
        self.bytes = 0

    def write(self, b):
        self.bytes += len(b)
        return self.inner.write(b)

    def flush(self):
        self.inner.flush()

    def writable(self):
        return True


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8017
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
