"""The asset build's JPEG rule: "x.jpg.svg" becomes "x.jpg", a JPEG written by the engine's
converter at the SVG's size; without the converter the build fails and names the file."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
BUILD = os.path.join(TOOLS, "build_assets.py")
TOOL = os.environ.get("BS_IMAGE_TOOL", "")
SQUARE = ('<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">'
          '<rect width="{w}" height="{h}" fill="#ff2e88"/></svg>')


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class JpegRuleTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.out = os.path.join(self.tmp.name, "out")
        os.makedirs(os.path.join(self.src, "ui", "bg"))
        with open(os.path.join(self.src, "ui", "bg", "town.jpg.svg"), "w") as f:
            f.write(SQUARE.format(w=48, h=32))
        with open(os.path.join(self.src, "ui", "bg", "icon.svg"), "w") as f:
            f.write(SQUARE.format(w=10, h=12))

    def tearDown(self):
        self.tmp.cleanup()

    def build(self, *extra):
        return subprocess.run([sys.executable, "-B", BUILD, "--src", self.src, "--out", self.out, *extra],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    @unittest.skipUnless(TOOL, "BS_IMAGE_TOOL names the converter")
    def test_jpeg_source_builds_a_decodable_jpeg_of_its_size(self):
        r = self.build("--image-tool", TOOL)
        self.assertEqual(r.returncode, 0, r.stderr)
        jpg = os.path.join(self.out, "ui", "bg", "town.jpg")
        with open(jpg, "rb") as f:
            self.assertEqual(f.read(3), b"\xff\xd8\xff")
        self.assertFalse(os.path.exists(jpg + ".png"))
        self.assertEqual(png_size(os.path.join(self.out, "ui", "bg", "icon.png")), (10, 12))
        with open(os.path.join(self.out, "manifest.txt")) as f:
            self.assertIn("ui/bg/town.jpg", f.read().split("\n"))
        back = os.path.join(self.tmp.name, "back.png")  # the engine decodes what it wrote
        subprocess.run([TOOL, jpg, back], check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.assertEqual(png_size(back), (48, 32))

    def test_jpeg_source_without_the_converter_fails_naming_it(self):
        env = dict(os.environ)
        env.pop("BS_IMAGE_TOOL", None)
        r = subprocess.run([sys.executable, "-B", BUILD, "--src", self.src, "--out", self.out],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("town.jpg", r.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.out, "manifest.txt")))


if __name__ == "__main__":
    unittest.main()
