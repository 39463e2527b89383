#!/usr/bin/env python3
"""Checks that the built asset tree and the game's code agree.

- every asset path named by a string literal in Classes/ exists in the tree (looked up at the root,
  then in the search paths the game adds), unless tools/asset-paths-ignore.txt lists it;
- every CSV has CR LF line ends and no byte-order mark; the item catalogue's ids are unique, not
  empty, and equal to no other persisted key;
- every PNG decodes; every MP3 decodes.
Exit status 1 with one line per problem.
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import zlib

ASSET_EXT = r"(?:png|jpg|jpeg|csb|csv|mp3|ExportJson|json|atlas|plist|ttf|TTF|ttc|gif|fnt)"
LITERAL = re.compile(r'"([^"\\%\n]+\.' + ASSET_EXT + r')"')
SEARCH_PATHS = ["", "ui/", "res/"]
CATALOGUE = "Configs/Kelvra_006_IRC.csv"
OTHER_KEYS = {"data_key_vgc", "user_key_level", "Year", "Day", "AllAudio", "VoiceAudio", "BgMusic",
              "EffectMusic", "BgVolume", "EffectVolume", "isFirstInstall", "ShareAndroid"}


def code_literals(classes_dir):
    found = {}
    for dirpath, _, files in os.walk(classes_dir):
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for n, line in enumerate(f, 1):
                    for m in LITERAL.finditer(line):
                        lit = m.group(1)
                        # Names that are only a suffix or a built-up fragment are not paths.
                        if lit.startswith((".", "_")) or " " in lit:
                            continue
                        found.setdefault(lit, f"{os.path.relpath(path, classes_dir)}:{n}")
    return found


def resolves(tree, rel):
    return any(os.path.isfile(os.path.join(tree, sp, rel)) for sp in SEARCH_PATHS)


def png_ok(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", chunk[:8])
        elif kind == b"IDAT":
            idat += chunk
        elif kind == b"IEND":
            break
        pos += 12 + length
    try:
        raw = zlib.decompress(idat)
    except zlib.error as e:
        return f"bad image data ({e})"
    if width == 0 or height == 0 or len(raw) < height:
        return "empty image"
    return None


def mp3_ok(path):
    r = subprocess.run(["lame", "--quiet", "--decode", path, os.devnull], stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True)
    return None if r.returncode == 0 else f"does not decode: {r.stderr.strip()}"


def csv_problems(path, rel):
    with open(path, "rb") as f:
        data = f.read()
    out = []
    if data.startswith(b"\xef\xbb\xbf"):
        out.append("starts with a byte-order mark")
    if re.search(rb"(?<!\r)\n", data) or re.search(rb"\r(?!\n)", data):
        out.append("line ends are not all CR LF")
    if rel == CATALOGUE:
        rows = [r.split(b",") for r in data.split(b"\r\n") if r]
        ids = [r[0].decode("utf-8", "replace").strip() for r in rows[1:]]
        seen = set()
        for i in ids:
            if not i:
                out.append("a catalogue row has an empty id")
            elif i in seen:
                out.append(f"catalogue id '{i}' is not unique")
            elif i in OTHER_KEYS:
                out.append(f"catalogue id '{i}' is another persisted key")
            seen.add(i)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tree", required=True)
    ap.add_argument("--classes", required=True)
    ap.add_argument("--ignore", required=True)
    a = ap.parse_args()
    problems = []
    ignored = set()
    if os.path.exists(a.ignore):
        with open(a.ignore) as f:
            ignored = {l.strip() for l in f if l.strip() and not l.startswith("#")}
    for lit, where in sorted(code_literals(a.classes).items()):
        if lit not in ignored and not resolves(a.tree, lit):
            problems.append(f"{where}: \"{lit}\" is not in the asset tree")
    for dirpath, _, files in os.walk(a.tree):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, a.tree)
            err = None
            if name.lower().endswith(".png"):
                err = png_ok(path)
            elif name.lower().endswith(".mp3"):
                err = mp3_ok(path)
            elif name.lower().endswith(".csv"):
                for p in csv_problems(path, rel):
                    problems.append(f"{rel}: {p}")
            if err:
                problems.append(f"{rel}: {err}")
    for p in problems:
        print(p)
    print(f"asset check: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
