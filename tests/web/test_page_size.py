"""The page's bytes: everything the page loads, gzip-compressed as the build leaves it beside each
file, stays within 150 KB; each twin holds its file as it is now; and tools/serve_web.py sends the
twins to a browser that accepts gzip, and the files themselves to one that does not. A size
check, not a timing: it prints the figure."""

import functools
import gzip
import http.server
import importlib.util
import os
import threading
import unittest
import urllib.request

# What the browser fetches for the page: every file of its folder (the page, its style and
# scripts, the game, and what its service worker keeps for offline play, the icons and the
# manifest), each but the twins themselves.
def page_files():
    return sorted(name for name in os.listdir(web_dir()) if not name.endswith(".gz"))
MOST_BYTES = 150_000
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def web_dir():
    path = os.environ.get("GLOMBA_WEB_DIR")
    if not path:
        raise RuntimeError("GLOMBA_WEB_DIR must name the web build's folder (ctest sets it)")
    return path


def serve_web():
    spec = importlib.util.spec_from_file_location(
        "serve_web", os.path.join(ROOT, "tools", "serve_web.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class PageSize(unittest.TestCase):
    def test_the_page_gzipped_stays_within_150_kb(self):
        sizes = {}
        for name in page_files():
            path = os.path.join(web_dir(), name)
            with open(path, "rb") as f, gzip.open(path + ".gz") as twin:
                self.assertEqual(twin.read(), f.read(), f"{name}.gz is not {name} as built")
            sizes[name] = os.path.getsize(path + ".gz")
        total = sum(sizes.values())
        print(f"\nthe page, gzipped: {total} bytes ("
              + ", ".join(f"{name} {size}" for name, size in sizes.items()) + ")", flush=True)
        self.assertLessEqual(total, MOST_BYTES)

    def test_the_server_sends_the_twins_to_a_browser_that_takes_gzip(self):
        class Quiet(serve_web().GzipTwinHandler):
            def log_message(self, *args):
                pass

        handler = functools.partial(Quiet, directory=web_dir())
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.addCleanup(server.server_close)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.shutdown)
        url = f"http://127.0.0.1:{server.server_address[1]}/"
        for path, name, kind in [("", "index.html", "text/html"),
                                 ("glomba.wasm", "glomba.wasm", "application/wasm"),
                                 ("glomba.js", "glomba.js", "text/javascript")]:
            with open(os.path.join(web_dir(), name), "rb") as f:
                plain = f.read()
            for encoding in ["gzip, deflate, br", None]:
                with self.subTest(name=name, encoding=encoding):
                    request = urllib.request.Request(url + path)
                    if encoding:
                        request.add_header("Accept-Encoding", encoding)
                    with urllib.request.urlopen(request, timeout=10) as reply:
                        body = reply.read()
                        self.assertTrue(reply.headers["Content-Type"].startswith(kind))
                        if encoding:
                            self.assertEqual(reply.headers["Content-Encoding"], "gzip")
                            self.assertEqual(gzip.decompress(body), plain)
                            self.assertLess(len(body), len(plain))
                        else:
                            self.assertIsNone(reply.headers["Content-Encoding"])
                            self.assertEqual(body, plain)


if __name__ == "__main__":
    unittest.main()
