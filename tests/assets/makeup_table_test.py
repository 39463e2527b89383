"""The make-up tool table is shaped as the make-up scene relies on: run against the built tree
(BS_ASSET_TREE)."""
import csv
import os
import unittest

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


if __name__ == "__main__":
    unittest.main()
