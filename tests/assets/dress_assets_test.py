"""The dress-up scene's data agree with each other as the scene relies on: run against the built
tree (BS_ASSET_TREE). A category's grid shows one icon per catalogue item and the cell's place
names the item, so the icon folder holds exactly 1..N; each item picture is put on the slot of its
name and replaces that slot's picture in the attachment's box, so the slot must exist and the
picture have the box's size; hiding by alpha only holds while no animation keys a slot; the
category boxes must lie in the scroll view the scene scrolls them into view in."""
import csv
import json
import os
import re
import struct
import unittest

TREE = os.environ.get("BS_ASSET_TREE", "")
SKELETON = "RigResources/dress/skeleton.json"
# The dress-up scene's categories and where their pictures live.
CATEGORIES = ["hair", "headwear", "earings", "necklace", "top", "bottoms", "coat", "socks", "shoes", "bracelet",
              "dress", "guitar", "handbag"]
MAKEUP_ROOT = {"eye", "headwear", "necklace", "earings"}
PART = re.compile(r"^(\d+)(?:_(\d+))?\.png$")


def root(cat):
    return "ui/makeup" if cat in MAKEUP_ROOT else "ui/dress"


def png_size(rel):
    with open(os.path.join(TREE, rel), "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", rel
    return struct.unpack(">II", head[16:24])


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


class DressAssets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(TREE, SKELETON), encoding="utf-8") as f:
            cls.skel = json.load(f)
        cls.slots = {s["name"]: s for s in cls.skel["slots"]}
        cls.boxes = {}
        for slot, atts in cls.skel["skins"]["default"].items():
            att = atts[cls.slots[slot]["attachment"]]
            cls.boxes[slot] = (att["width"], att["height"])
        with open(os.path.join(TREE, "Configs/Kelvra_006_IRC.csv"), newline="", encoding="utf-8") as f:
            cls.catalogue = list(csv.DictReader(f))

    def items(self, cat):
        return sorted(int(r["id"]) % 100 for r in self.catalogue if r["sort"] == cat)

    def test_each_category_has_one_icon_per_catalogue_item(self):
        for cat in CATEGORIES:
            with self.subTest(cat=cat):
                items = self.items(cat)
                self.assertTrue(items, "no catalogue items")
                self.assertEqual(items, list(range(1, len(items) + 1)))
                folder = os.path.join(TREE, root(cat), cat, "icon")
                # The scene counts every file of the folder and loads 1..count.
                self.assertEqual(sorted(os.listdir(folder)), sorted(f"{n}.png" for n in items))

    def test_every_item_picture_fits_the_slot_it_replaces(self):
        for cat in CATEGORIES:
            folder = os.path.join(TREE, root(cat), cat)
            shown = set()
            for name in sorted(os.listdir(folder)):
                m = PART.match(name)
                if not m:
                    continue
                n, k = int(m.group(1)), int(m.group(2) or 1)
                slot = f"{cat}_{k}"
                with self.subTest(picture=f"{cat}/{name}"):
                    self.assertIn(slot, self.slots)
                    self.assertEqual(png_size(f"{root(cat)}/{cat}/{name}"), self.boxes[slot])
                    if m.group(2) is None:  # "n.png" stands in for part 1 only when "n_1.png" is missing
                        self.assertFalse(os.path.exists(os.path.join(folder, f"{n}_1.png")))
                shown.add(n)
            with self.subTest(cat=cat):
                self.assertEqual(sorted(shown), self.items(cat), "an item without a picture on the model")

    def test_categories_have_numbered_slots_without_gaps(self):
        # The part walk stops at the first missing "<cat>_<k>".
        for cat, at_least in dict(top=2, coat=6, dress=6, bottoms=5, hair=2, earings=2).items():
            count = 0
            while f"{cat}_{count + 1}" in self.slots:
                count += 1
            self.assertGreaterEqual(count, at_least, cat)
            self.assertNotIn(f"{cat}_{count + 2}", self.slots, cat)
        for cat in CATEGORIES:
            self.assertIn(f"{cat}_1", self.slots, cat)

    def test_the_scenes_own_pictures_fit_their_slots(self):
        self.assertEqual(png_size("ui/makeup/brow/2.png"), self.boxes["brow"])
        self.assertEqual(png_size("ui/dress/default_guitar_render.png"), self.boxes["guitardiy"])
        for n in self.items("eye"):
            self.assertEqual(png_size(f"ui/makeup/eye/{n}.png"), self.boxes["model_f_eye"], n)
        self.assertEqual(self.boxes["w"], (512, 512))  # the make-up capture's size
        for slot in ("top_2", "dress_2", "dress_5", "guitar_1", "guitar_2", "guitar_3", "guitardiy", "microphone_1"):
            self.assertEqual(self.slots[slot].get("color", "ffffffff")[6:], "00", slot)

    def test_animations_leave_slot_colours_and_pictures_alone(self):
        for name, anim in self.skel["animations"].items():
            self.assertEqual(anim.get("slots", {}), {}, name)
            self.assertNotIn("drawOrder", anim, name)
            self.assertNotIn("draworder", anim, name)

    def test_category_boxes_lie_in_the_scroll_view(self):
        with open(os.path.join(TREE, "res/dress.csb"), encoding="utf-8") as f:
            layout = json.load(f)
        views = [n for n in walk(layout["root"]) if n.get("name") == "dress_ScrollView"]
        self.assertEqual(len(views), 1)
        view = views[0]
        boxes = [n for n in walk(view) if n.get("kind") == "CheckBox"]
        self.assertEqual(sorted(b["name"] for b in boxes), sorted(c for c in CATEGORIES if c != "handbag"))
        inner = view.get("innerSize", view["size"])
        for b in boxes:
            x, y = b["position"]
            self.assertTrue(0 < x < inner[0] and 0 < y < inner[1], b["name"])
        frame = [n for n in walk(layout["root"]) if n.get("name") == "dress_table_bg2"]
        self.assertEqual(len(frame), 1)
        self.assertGreater(frame[0]["size"][1], 40)  # the grid is the frame's height less 40

    def test_band_name_field_is_the_edit_boxs_placeholder(self):
        with open(os.path.join(TREE, "res/bandname.csb"), encoding="utf-8") as f:
            layout = json.load(f)
        fields = [n for n in walk(layout["root"]) if n.get("name") == "TextField"]
        self.assertEqual([f["kind"] for f in fields], ["TextField"])
        self.assertEqual(fields[0]["fontSize"], 23)
        self.assertIn("btn_start", [n.get("name") for n in walk(layout["root"])])


if __name__ == "__main__":
    unittest.main()
