#!/usr/bin/env python3
"""Builds the game's asset tree from the text sources in assets/.

Source kinds (by suffix; the output drops the suffix):
  name.png.svg / name.svg   SVG rasterised with rsvg-convert       -> name.png
  name.jpg.svg              the same, then written as JPEG by the engine's converter
                            (--image-tool, tools/imageconvert)      -> name.jpg
  name.mp3.sound            a sound recipe (see docs/assets.md)     -> name.mp3
  name.ttf.font             the path of a system font to install    -> name.ttf
  *.csv                     copied with CR LF line ends, no BOM
  *.gen.py                  a generator run as: python3 X.gen.py OUT_DIR (writes beside itself)
  anything else             copied as it is
Files and folders starting with '.' and the top-level README.md / CMakeLists.txt are skipped.
Outputs are rebuilt only when their source is newer; outputs no source produced are removed,
so the tree is the same as a fresh build. A build that succeeds lists the tree's files in its
manifest, MANIFEST below (the desktop program refuses a tree without it or missing a file of it).
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

import assets_svg

SKIP_TOP = {"README.md", "CMakeLists.txt"}
MANIFEST = "manifest.txt"
TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))


def newer(src, dst, extra=()):
    if not os.path.exists(dst):
        return True
    t = os.path.getmtime(dst)
    return any(os.path.getmtime(p) > t for p in (src, *extra))


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed: {r.stderr.strip()}")


def build_svg(src, dst):
    assets_svg.svg_file_to_image(src, dst)


def build_csv(src, dst):
    with open(src, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    lines = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")
    while lines and lines[-1] == b"":
        lines.pop()
    with open(dst, "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")


def build_font(src, dst):
    with open(src) as f:
        candidates = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    for c in candidates:
        if os.path.exists(c):
            shutil.copyfile(c, dst)
            return
    raise RuntimeError(f"{src}: none of the fonts is installed: {candidates}")


def synth(line, wav, rate=22050):
    """One recipe line into a WAV file."""
    words = shlex.split(line)
    kind, args = words[0], words[1:]
    if kind == "tone":  # tone FREQ SECONDS [FREQ2]
        freq, secs = args[0], args[1]
        sweep = f"{freq}-{args[2]}" if len(args) > 2 else freq
        run(["sox", "-n", "-r", str(rate), "-c", "1", wav, "synth", secs, "sine", sweep,
             "fade", "0.005", secs, str(min(0.05, float(secs) / 3)), "gain", "-6"])
    elif kind == "noise":  # noise SECONDS [pink|white|brown]
        color = args[1] if len(args) > 1 else "pink"
        run(["sox", "-n", "-r", str(rate), "-c", "1", wav, "synth", args[0], color + "noise",
             "fade", "0.005", args[0], str(min(0.1, float(args[0]) / 3)), "gain", "-12"])
    elif kind == "chord":  # chord F1,F2,... SECONDS  (a short loopable pad for music)
        freqs, secs = args[0].split(","), args[1]
        parts = []
        for i, f in enumerate(freqs):
            p = wav + f".{i}.wav"
            run(["sox", "-n", "-r", str(rate), "-c", "1", p, "synth", secs, "triangle", f, "gain", "-14"])
            parts.append(p)
        run(["sox", "-m", *parts, wav] if len(parts) > 1 else ["cp", parts[0], wav])
        for p in parts:
            os.remove(p)
    elif kind == "speak":  # speak "TEXT" [voice]
        voice = args[1] if len(args) > 1 else "en"
        raw = wav + ".raw.wav"
        run(["espeak-ng", "-v", voice, "-w", raw, args[0]])
        run(["sox", raw, "-r", str(rate), "-c", "1", wav])
        os.remove(raw)
    else:
        raise RuntimeError(f"unknown sound recipe '{kind}'")


def build_sound(src, dst):
    with open(src) as f:
        lines = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    if not lines:
        raise RuntimeError(f"{src}: empty recipe")
    with tempfile.TemporaryDirectory() as tmp:
        wavs = []
        for i, line in enumerate(lines):
            w = os.path.join(tmp, f"{i}.wav")
            synth(line, w)
            wavs.append(w)
        joined = os.path.join(tmp, "all.wav")
        run(["sox", *wavs, joined] if len(wavs) > 1 else ["cp", wavs[0], joined])
        run(["lame", "--quiet", "-b", "64", joined, dst])


BUILDERS = [(".svg", build_svg, ".png"), (".sound", build_sound, ""), (".font", build_font, "")]


def output_name(rel):
    for suffix, _, ext in BUILDERS:
        if rel.endswith(suffix):
            base = rel[: -len(suffix)]
            if suffix == ".svg":
                return base if base.endswith((".png", ".jpg")) else base + ".png"
            return base if not ext or base.endswith(ext) else base + ext
    return rel


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--image-tool", help="the engine's picture converter, for JPEG outputs")
    a = ap.parse_args()
    if a.image_tool:  # for the .jpg.svg rule here and for generators' JPEG pictures
        os.environ[assets_svg.IMAGE_TOOL_ENV] = os.path.abspath(a.image_tool)
    src_root, out_root = os.path.abspath(a.src), os.path.abspath(a.out)
    os.makedirs(out_root, exist_ok=True)
    produced = set()
    generators = []
    failures = []
    for dirpath, dirnames, filenames in os.walk(src_root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
        for name in sorted(filenames):
            if name.startswith("."):
                continue
            src = os.path.join(dirpath, name)
            rel = os.path.relpath(src, src_root)
            if rel in SKIP_TOP:
                continue
            if name.endswith(".gen.py"):
                generators.append(src)
                continue
            out_rel = output_name(rel)
            dst = os.path.join(out_root, out_rel)
            produced.add(out_rel)
            if not newer(src, dst):
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            try:
                for suffix, fn, _ in BUILDERS:
                    if rel.endswith(suffix):
                        fn(src, dst)
                        break
                else:
                    if rel.endswith(".csv"):
                        build_csv(src, dst)
                    else:
                        shutil.copyfile(src, dst)
            except Exception as e:  # report every broken source, then fail
                failures.append(f"{rel}: {e}")
    # Generators import the shared drawing helpers of tools/ (assets_svg.py).
    gen_env = dict(os.environ)
    gen_env["PYTHONPATH"] = os.pathsep.join(p for p in (TOOLS_DIR, os.environ.get("PYTHONPATH", "")) if p)
    gen_env["PYTHONDONTWRITEBYTECODE"] = "1"
    for gen in generators:
        rel_dir = os.path.relpath(os.path.dirname(gen), src_root)
        out_dir = os.path.join(out_root, rel_dir)
        os.makedirs(out_dir, exist_ok=True)
        r = subprocess.run([sys.executable, gen, out_dir], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                           env=gen_env)
        if r.returncode != 0:
            failures.append(f"{os.path.relpath(gen, src_root)}: {r.stderr.strip()}")
            continue
        for line in r.stdout.splitlines():  # generators print what they wrote, relative to out_dir
            if line.strip():
                produced.add(os.path.normpath(os.path.join(rel_dir, line.strip())))
    # Remove what no source produced any more.
    produced.add(MANIFEST)
    for dirpath, _, filenames in os.walk(out_root):
        for name in filenames:
            rel = os.path.relpath(os.path.join(dirpath, name), out_root)
            if rel not in produced:
                os.remove(os.path.join(dirpath, name))
    manifest = os.path.join(out_root, MANIFEST)
    if failures:
        if os.path.exists(manifest):
            os.remove(manifest)  # an unfinished tree is not a tree to run
        print("asset build failed:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    with open(manifest, "w", encoding="utf-8") as f:
        f.write("# The files of this asset tree, written by tools/build_assets.py.\n")
        for rel in sorted(produced - {MANIFEST}):
            f.write(rel.replace(os.sep, "/") + "\n")
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write(f"{len(produced)} files\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
