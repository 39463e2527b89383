"""The make-up model (armature "makeup"): a rock-band girl's head and shoulders at the dressing
mirror, one picture per bone, and the export itself, written from the same bone table so a
picture's size and its bone's place cannot drift apart.

Bones by role:
- the girl: "body" (shoulders in a band tee), "hair_2" (hair behind the head), "face" (head with
  nose and a smile), "eye_1" and "eye_2" (the eye category's bones: left and right eye),
  "hair_1" (the fringe, the hair category's bone; the scene puts ui/makeup/1.png on it);
- the accessory bones, shown by item: "headwear_1", "necklace_1", "earings_1", "earings_2";
- the canvas bones the painting tools cover, clear pictures that only size the canvas: "brow_1",
  "eyeliner", "eyelash_1", "bling_eyelash_1", "eye_shadow_1", "bling_eye_shadow_1", "blusher_1",
  "face_painting_1", "lip_1", "bling_lip_1". The make-up capture draws these (the save list) into
  512 x 512 with every display moved by (256, 200), so each lies within x -256..256 and
  y -200..312 of the model's origin.

Coordinates: points, y up, origin at the model's position (the scene places it at the design
point (320, 430)).
"""
import json
import os
import sys

from assets_svg import OUTLINE, svg, write_all

SKIN, SKIN_DARK, HAIR, HAIR_DARK = "#ffd9bf", "#eeb08c", "#8a4dff", "#5a2bb8"

# name, x, y, z, picture, width, height (the canvas bones' pictures are clear)
BONES = [
    ("body", 0, -190, 0, "body.png", 470, 250),
    ("hair_2", 0, 60, 1, "hair_back.png", 420, 460),
    ("earings_1", -148, 32, 2, "earings_clear.png", 44, 80),
    ("earings_2", 148, 32, 2, "earings_clear.png", 44, 80),
    ("face", 0, 90, 3, "face.png", 300, 340),
    ("necklace_1", 0, -150, 4, "necklace_clear.png", 200, 90),
    ("face_painting_1", 0, 80, 5, "face_painting_clear.png", 260, 200),
    ("blusher_1", 0, 52, 6, "blusher_clear.png", 240, 60),
    ("eye_shadow_1", 0, 124, 7, "eye_shadow_clear.png", 220, 60),
    ("bling_eye_shadow_1", 0, 124, 8, "eye_shadow_clear.png", 220, 60),
    ("eye_1", -58, 108, 9, "eye_1.png", 76, 64),
    ("eye_2", 58, 108, 9, "eye_2.png", 76, 64),
    ("eyeliner", 0, 112, 10, "eyeliner_clear.png", 220, 60),
    ("eyelash_1", 0, 118, 11, "eyelash_clear.png", 220, 70),
    ("bling_eyelash_1", 0, 118, 12, "eyelash_clear.png", 220, 70),
    ("brow_1", 0, 150, 13, "brow_clear.png", 220, 40),
    ("lip_1", 0, 10, 14, "lip_clear.png", 90, 44),
    ("bling_lip_1", 0, 10, 15, "lip_clear.png", 90, 44),
    ("hair_1", 0, 188, 16, "hair_front.png", 340, 200),
    ("headwear_1", 0, 262, 17, "headwear_clear.png", 260, 120),
]


# The bones the scene captures into its make-up picture, and the capture: 512 x 512, every display
# moved by (256, 200) from its place on the model.
SAVE_LIST = ["bling_lip_1", "blusher_1", "face_painting_1", "eye_shadow_1", "bling_eye_shadow_1", "brow_1",
             "eyelash_1", "eyeliner"]
CAPTURE, SHIFT = (512, 512), (256, 200)


def check_capture_fit():
    """Fails the build when a captured bone's picture would stick out of the capture."""
    bones = {b[0]: b for b in BONES}
    for name in SAVE_LIST:
        _, x, y, _, _, w, h = bones[name]
        left, bottom = x + SHIFT[0] - w / 2, y + SHIFT[1] - h / 2
        if left < 0 or bottom < 0 or left + w > CAPTURE[0] or bottom + h > CAPTURE[1]:
            sys.exit(f"bone {name} ({w} x {h} at {x}, {y}) does not fit the {CAPTURE[0]} x {CAPTURE[1]} capture")


def clear(w, h):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="#ffffff" fill-opacity="0"/>')


def body():
    return svg(470, 250, f"""
  <path d="M200 0 h70 v96 h-70 Z" fill="{SKIN_DARK}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M20 250 q0 -150 150 -196 q65 40 130 0 q150 46 150 196 Z" fill="#ff4f9a" stroke="{OUTLINE}" stroke-width="6"/>
  <path d="M170 54 q65 46 130 0" fill="none" stroke="#ffd43b" stroke-width="10"/>
  <polygon points="235,110 250,150 292,152 258,176 270,216 235,192 200,216 212,176 178,152 220,150"
           fill="#ffd43b" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M60 240 q10 -60 40 -100" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="10" stroke-linecap="round"/>""")


def hair_back():
    return svg(420, 460, f"""
  <path d="M210 10 q190 0 196 200 q4 140 -30 240 h-80 q20 -120 10 -200 h-192 q-10 80 10 200 h-80 q-34 -100 -30 -240 q6 -200 196 -200 Z"
        fill="{HAIR}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M80 120 q20 -70 90 -90" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="12" stroke-linecap="round"/>
  <path d="M50 300 q-6 70 12 130" fill="none" stroke="{HAIR_DARK}" stroke-width="6" stroke-linecap="round"/>
  <path d="M370 300 q6 70 -12 130" fill="none" stroke="{HAIR_DARK}" stroke-width="6" stroke-linecap="round"/>""")


def face():
    return svg(300, 340, f"""
  <ellipse cx="18" cy="196" rx="20" ry="30" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="282" cy="196" rx="20" ry="30" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M150 8 q134 0 134 150 q0 176 -134 176 q-134 0 -134 -176 q0 -150 134 -150 Z"
        fill="{SKIN}" stroke="{OUTLINE}" stroke-width="6"/>
  <path d="M144 214 q6 12 12 0" fill="none" stroke="{SKIN_DARK}" stroke-width="5" stroke-linecap="round"/>
  <path d="M116 250 q34 34 68 0" fill="#ff7a9a" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="70" cy="228" rx="24" ry="12" fill="#ffa8b8" fill-opacity="0.55"/>
  <ellipse cx="230" cy="228" rx="24" ry="12" fill="#ffa8b8" fill-opacity="0.55"/>""")


def eye(mirror):
    flip = ' transform="translate(76 0) scale(-1 1)"' if mirror else ""
    return svg(76, 64, f"""<g{flip}>
  <ellipse cx="38" cy="34" rx="32" ry="26" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="40" cy="36" r="19" fill="#3aa0ff" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="40" cy="36" r="10" fill="#1b2150"/>
  <circle cx="46" cy="28" r="6" fill="#ffffff"/><circle cx="33" cy="44" r="3" fill="#ffffff"/>
  <path d="M6 26 q32 -30 64 0" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/></g>""")


def hair_front():
    # The default fringe: a side-swept purple fringe with a glossy streak.
    return HAIR_FRONT


HAIR_FRONT = svg(340, 200, f"""
  <path d="M20 170 q-10 -160 150 -162 q160 2 150 162 q-40 -70 -110 -90 q20 40 10 70 q-40 -60 -120 -70 q-40 30 -80 90 Z"
        fill="{HAIR}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M90 50 q60 -34 140 -10" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="12" stroke-linecap="round"/>
  <path d="M160 80 q30 20 40 50" fill="none" stroke="{HAIR_DARK}" stroke-width="5" stroke-linecap="round"/>""")


def pictures():
    drawn = {"body.png": body(), "hair_back.png": hair_back(), "face.png": face(),
             "eye_1.png": eye(False), "eye_2.png": eye(True), "hair_front.png": HAIR_FRONT}
    for _, _, _, _, pic, w, h in BONES:
        if pic not in drawn:
            drawn[pic] = clear(w, h)
    return drawn


def export():
    bones = [{"name": n, "x": x, "y": y, "z": z, "displays": [{"image": pic}]}
             for n, x, y, z, pic, _, _ in BONES]
    return {"frameRate": 24, "armatures": [{"name": "makeup", "bones": bones, "movements": []}]}


if __name__ == "__main__":
    check_capture_fit()
    out = sys.argv[1]
    write_all(out, pictures())
    with open(os.path.join(out, "makeup.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(export(), f, indent=1)
    print("makeup.ExportJson")
