"""What the tools and the end-to-end tests share: PNG files, read and written with Debian's
python3-png, and the real game, built and played in a private Xvfb through the end-to-end
harness.

The scripts beside this file import it as `shared`; tests/e2e/xharness.py puts this folder on
its path to do the same.
"""

import io
import os
import subprocess
import sys
import zlib

import png

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_png(path):
    """Any PNG a paint program saves, as (width, height, RGBA bytes with rows from the top).
    ValueError, naming the file, when it is not a PNG that can be read; OSError when it cannot
    be opened."""
    with open(path, "rb") as file:
        try:
            width, height, rows, _ = png.Reader(file=file).asRGBA8()
            return width, height, b"".join(bytes(row) for row in rows)
        except (png.Error, EOFError, zlib.error) as error:
            raise ValueError(f"{path}: not a readable PNG ({error})") from None


def png_bytes(width, height, pixels, alpha=False):
    """The bytes of a PNG file holding 8-bit RGB pixels, or RGBA with alpha, rows from the
    top."""
    stride = width * (4 if alpha else 3)
    if len(pixels) != stride * height:
        raise ValueError(f"{len(pixels)} bytes are not {width} x {height} pixels")
    rows = (pixels[y * stride : (y + 1) * stride] for y in range(height))
    out = io.BytesIO()
    writer = png.Writer(width, height, greyscale=False, alpha=alpha, bitdepth=8, compression=9)
    writer.write(out, rows)
    return out.getvalue()


def write_png(path, width, height, pixels, alpha=False):
    """Writes 8-bit RGB pixels, or RGBA with alpha, rows from the top, as a PNG file."""
    data = png_bytes(width, height, pixels, alpha)
    with open(path, "wb") as f:
        f.write(data)


def built_game():
    """build/glomba, built first as ./play builds it (the build folder is configured once)."""
    build = os.path.join(ROOT, "build")
    if not os.path.exists(os.path.join(build, "build.ninja")):
        subprocess.run(["cmake", "-S", ROOT, "--preset", "default"], check=True,
                       stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "glomba"], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(build, "glomba")


def harness_in_private_display(binary=None):
    """The end-to-end harness (tests/e2e/xharness.py), set to play binary, or build/glomba
    freshly built when binary is None, on an Xvfb of this run's own.

    The first call runs the calling script again, with the same arguments, under
    scripts/with-display with DISPLAY unset, so that it gets a private Xvfb whatever DISPLAY
    says: the tools move the display's one pointer and read the window's pixels, which nothing
    else may cover. The call in that second run returns the harness."""
    if not os.environ.get("GLOMBA_PRIVATE_DISPLAY"):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["GLOMBA_PRIVATE_DISPLAY"] = "1"
        with_display = os.path.join(ROOT, "scripts", "with-display")
        script = os.path.abspath(sys.argv[0])
        os.execve(with_display, [with_display, sys.executable, script, *sys.argv[1:]], env)
    os.environ["GLOMBA_BINARY"] = os.path.abspath(binary) if binary else built_game()
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    import xharness

    return xharness
