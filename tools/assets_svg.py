"""Small helpers for the image generators (*.gen.py) of the asset tree.

A generator builds SVG text with these functions and rasterises it with rsvg-convert, so the art
stays text in the repository. Text uses DejaVu Sans (fonts-dejavu-core); keep words short and
upper case so that a placeholder reads at a glance.
"""
import os
import subprocess
import tempfile
from xml.sax.saxutils import escape

FONT = "DejaVu Sans"
OUTLINE = "#3b1d2e"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def text(x, y, words, size, fill="#ffffff", stroke=OUTLINE, stroke_width=None, anchor="middle",
         weight="bold"):
    """A line of text with its baseline at y; an outline keeps it readable on any background."""
    sw = stroke_width if stroke_width is not None else max(1.0, size / 9)
    outline = f'stroke="{stroke}" stroke-width="{sw}" paint-order="stroke" stroke-linejoin="round" ' if stroke else ""
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="{weight}" font-size="{size}" '
            f'fill="{fill}" {outline}text-anchor="{anchor}">{escape(words)}</text>')


def star_points(cx, cy, outer, inner, tips=5, rotation=-90):
    import math
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / tips)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def star(cx, cy, outer, fill="#ffd43b", stroke="#b8860b", stroke_width=3, inner_ratio=0.48):
    return (f'<polygon points="{star_points(cx, cy, outer, outer * inner_ratio)}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{stroke_width}" stroke-linejoin="round"/>')


# The engine's picture converter (tools/imageconvert), named by the asset build; JPEG files are
# written through it so they are what the game's own decoder reads.
IMAGE_TOOL_ENV = "BS_IMAGE_TOOL"


def svg_to_png(src, out_path):
    r = subprocess.run(["rsvg-convert", src, "-o", out_path], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed for {out_path}: {r.stderr.strip()}")


def svg_file_to_image(src, out_path):
    """Rasterises the SVG file src at its own size into out_path: a PNG, or (".jpg") a JPEG
    written by the engine's converter from that PNG (no alpha: draw an opaque picture)."""
    if not out_path.endswith(".jpg"):
        svg_to_png(src, out_path)
        return
    tool = os.environ.get(IMAGE_TOOL_ENV, "")
    if not tool or not os.path.exists(tool):
        raise RuntimeError(f"{out_path}: a JPEG needs the image converter (set {IMAGE_TOOL_ENV})")
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "picture.png")
        svg_to_png(src, png)
        r = subprocess.run([tool, png, os.path.abspath(out_path)], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            raise RuntimeError(f"{tool} failed for {out_path}: {(r.stderr or r.stdout).strip()}")


def rasterise(svg_text, out_path):
    """Writes out_path (PNG, or JPEG for ".jpg") from the SVG text at the SVG's own size."""
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        src = f.name
    try:
        svg_file_to_image(src, out_path)
    finally:
        os.remove(src)


def write_all(out_dir, images):
    """images: {relative png (or jpg) path: svg text}. Rasterises each and prints its path, as the asset
    build expects of a generator."""
    for rel, svg_text in images.items():
        rasterise(svg_text, os.path.join(out_dir, rel))
        print(rel)
