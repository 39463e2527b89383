"""The make-up tool table is shaped as the make-up scene relies on, and the catalogue's icons show
the items their cells put on the model: run against the built tree (BS_ASSET_TREE)."""
import collections
import csv
import os
import struct
import unittest
import zlib

TREE = os.environ.get("BS_ASSET_TREE", "")
PAINTING = {"Logic_10", "Logic_12", "Logic_10_Type"}


def read(rel):
    with open(os.path.join(TREE, rel), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


class MakeUpTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = read("ui/makeup/MakeUpConfig.csv")
        cls.pages = {}
        for r in cls.rows:
            cls.pages.setdefault(int(r["page"]), []).append(r)

    def test_pages_in_order_and_their_tools(self):
        self.assertEqual([int(r["page"]) for r in self.rows], sorted(int(r["page"]) for r in self.rows))
        self.assertEqual(sorted(self.pages), list(range(1, 12)))
        self.assertEqual(self.pages[2][0]["logic"], "Logic_12")
        self.assertEqual(len(self.pages[5]), 5)
        self.assertEqual(len(self.pages[6]), 10)
        self.assertEqual({r["logic"] for r in self.pages[6][1:9]}, {"Logic_10_Type"})
        for page in (8, 9):
            self.assertTrue(all(r["logic"] in PAINTING for r in self.pages[page]), page)
        self.assertIn("rouge", [r["tag"] for r in self.rows])

    def test_tool_keys_are_catalogue_tool_keys(self):
        sorts = {r["sort"]: r for r in read("Configs/Kelvra_006_IRC.csv")}
        keys = {"coin": [], "sort": []}
        for r in self.rows:
            for column in keys:
                if r[column]:
                    keys[column].append(r[column])
                    self.assertIn(r[column], sorts, r["tag"])
        # A video lock sits in "sort", a first-use fans reward in "coin".
        self.assertTrue(all(sorts[k]["type"] == "1" for k in keys["sort"]), keys["sort"])
        self.assertTrue(all(sorts[k]["type"] == "2" for k in keys["coin"]), keys["coin"])
        self.assertEqual(len(keys["coin"]) + len(keys["sort"]), 6)

    def test_every_category_has_its_pictures(self):
        root = os.path.join(TREE, "ui/makeup")
        for r in self.rows:
            target = r["targetPath"]
            if not target:
                continue
            if r["logic"] == "Logic_10_Type":
                first = os.path.join(root, target, "1", "1.png")
            elif r["logic"] in PAINTING:
                first = os.path.join(root, target, "1.png")
            else:  # shown by changeClothes on bone <target>_1
                first = os.path.join(root, target, "1_1.png")
                if not os.path.exists(first):
                    first = os.path.join(root, target, "1.png")
            self.assertTrue(os.path.exists(first), f'{r["tag"]}: {first}')
            if r["logic"] != "Logic_10_Type":
                self.assertTrue(os.path.exists(os.path.join(root, target, "icon", "1.png")), r["tag"])


def pixels(rel):
    """The RGBA pixels of an 8-bit RGBA PNG of the tree (what rsvg-convert writes)."""
    with open(os.path.join(TREE, rel), "rb") as f:
        data = f.read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6), rel
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, out, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a, b = line[i - 4] if i >= 4 else 0, prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += [tuple(line[i:i + 4]) for i in range(0, stride, 4)]
        prev = line
    return out


# The item pictures a catalogue cell puts on the model, by category (ui/makeup/<cat>/<n><suffix>.png).
ITEMS = {"eye": "_1", "hair": "_1", "headwear": "", "necklace": "", "earings": "_1",
         "face_painting": "", "lip": "", "blush_brush": ""}
# What an icon may lay a half-clear paint over: its card or the patch of skin.
GROUNDS = [(0xff, 0xfa, 0xf0), (0xff, 0xd9, 0xbf)]


def main_colour(picture):
    """The item's commonest colour, leaving out outlines, whites and the clearest edges."""
    counts = collections.Counter(p for p in picture if p[3] >= 150 and max(p[:3]) - min(p[:3]) > 60)
    return counts.most_common(1)[0][0]


class MakeUpIcons(unittest.TestCase):
    def test_each_icon_shows_its_cells_item(self):
        for cat, suffix in ITEMS.items():
            for n in range(1, 7):
                with self.subTest(cat=cat, n=n):
                    r, g, b, a = main_colour(pixels(f"ui/makeup/{cat}/{n}{suffix}.png"))
                    seen = [tuple(round(c * a / 255 + k * (1 - a / 255)) for c, k in zip((r, g, b), ground))
                            for ground in GROUNDS]
                    icon = pixels(f"ui/makeup/{cat}/icon/{n}.png")
                    self.assertEqual(len(icon), 96 * 96)
                    hits = sum(1 for p in icon if p[3] == 255 and
                               any(all(abs(p[i] - want[i]) <= 8 for i in range(3)) for want in seen))
                    self.assertGreaterEqual(hits, 3, f"the item's colour {(r, g, b, a)} is not in its icon")


if __name__ == "__main__":
    unittest.main()
