#!/usr/bin/python3
"""Serves the web build to a browser, compressed: each file's gzip twin that the build leaves
beside it (glomba.wasm.gz beside glomba.wasm, ...) goes to every browser that accepts gzip, with
Content-Encoding: gzip, so the player's browser fetches about a third of the bytes. Anything
else is served as python3 -m http.server serves it.

Usage: tools/serve_web.py [DIRECTORY] [--port N] [--bind ADDRESS]
       (default: build-web/site beside this folder, on 127.0.0.1:8000; then open
       http://127.0.0.1:8000/)
"""

import argparse
import email.utils
import functools
import http.server
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class GzipTwinHandler(http.server.SimpleHTTPRequestHandler):
    """python3 -m http.server's own handler, sending a file's .gz twin where the browser takes it."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        twin = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and os.path.isfile(path) and os.path.isfile(twin)):
            return super().send_head()
        f = open(twin, "rb")
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return f


def main():
    parser = argparse.ArgumentParser(description="Serves the web build, gzip-compressed.")
    parser.add_argument("directory", nargs="?", default=os.path.join(ROOT, "build-web", "site"))
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    handler = functools.partial(GzipTwinHandler, directory=args.directory)
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        print(f"serving {args.directory} at http://{args.bind}:{server.server_address[1]}/")
        server.serve_forever()


if __name__ == "__main__":
    main()
