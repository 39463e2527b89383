"""Pictures of res/bandname.csb: the popup's panel with its stage lights, the name plate under
the edit box (420 x 70; the box itself has no picture) and the START button."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def panel():
    lights = "".join(f'<circle cx="{x}" cy="30" r="12" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
                     for x, c in zip(range(80, 460, 60), ["#ff5fa8", "#ffd43b", "#3aa0ff", "#35d6a0", "#ff7a3d", "#8a4dff", "#ff5fa8"]))
    return svg(540, 420, f'<rect x="6" y="6" width="528" height="408" rx="44" fill="#8a4dff" stroke="{OUTLINE}" stroke-width="6"/>'
                         f'<rect x="22" y="56" width="496" height="340" rx="32" fill="#fff3fb" stroke="{OUTLINE}" stroke-width="4"/>'
                         + lights + star(46, 380, 22) + star(494, 380, 22, fill="#ff9ccf", stroke="#c2267a"))


def field():
    return svg(420, 70, f'<rect x="3" y="3" width="414" height="64" rx="32" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>'
                        f'<rect x="14" y="10" width="392" height="14" rx="7" fill="#e9dcff"/>')


def start():
    return svg(220, 90, f'<rect x="4" y="8" width="212" height="78" rx="39" fill="#1f8f45"/>'
                        f'<rect x="4" y="4" width="212" height="76" rx="38" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="5"/>'
                        f'<rect x="24" y="12" width="172" height="18" rx="9" fill="#ffffff" fill-opacity="0.4"/>'
                        + text(110, 56, "START", 34))


if __name__ == "__main__":
    write_all(sys.argv[1], {"panel.png": panel(), "field.png": field(), "start.png": start()})
