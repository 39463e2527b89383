"""The catalogue's item icons ("<module>/<sort>/icon/<n>.png", n = 1..6): a rounded candy tile per
position with a white outlined drawing of the category, and the position's dots. One generator per
module folder calls icons() with its categories, so each file has one source. The make-up items'
icons are thumbnails of the items themselves on the same tile (ui/makeup/makeup.gen.py)."""
from assets_svg import OUTLINE, svg

SIZE = 96
TILES = ["#ff5fa2", "#ffb21a", "#3ddc97", "#4aa3ff", "#b57bff", "#ff7a4d"]

_S = f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
_L = f'fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"'

GLYPHS = {
    "top": f'<path d="M30 22 L18 34 L26 46 L32 42 V76 H64 V42 L70 46 L78 34 L66 22 Q48 34 30 22 Z" {_S}/>',
    "coat": f'<path d="M30 20 L18 34 V78 H78 V34 L66 20 L48 40 Z" {_S}/><path d="M48 40 V78" {_L}/>',
    "bottoms": f'<path d="M28 18 H68 L74 78 H54 L48 42 L42 78 H22 Z" {_S}/>',
    "dress": f'<path d="M38 16 H58 L56 36 L76 80 H20 L40 36 Z" {_S}/>',
    "socks": f'<path d="M38 14 H58 V54 L70 62 Q78 70 70 78 H40 Q32 78 34 66 Z" {_S}/>',
    "handbag": f'<path d="M36 36 Q36 16 48 16 Q60 16 60 36" {_L}/><rect x="20" y="34" width="56" height="44" rx="10" {_S}/>',
    "shoes": f'<path d="M14 66 V44 Q26 40 34 46 Q50 58 72 58 Q84 60 82 72 H14 Z" {_S}/>',
    "bracelet": f'<circle cx="48" cy="48" r="26" fill="none" stroke="{OUTLINE}" stroke-width="14"/>'
                '<circle cx="48" cy="48" r="26" fill="none" stroke="#ffffff" stroke-width="8"/>',
    "guitar": f'<rect x="44" y="10" width="8" height="40" rx="3" {_S}/>'
              f'<path d="M48 44 Q70 42 68 60 Q78 78 48 82 Q18 78 28 60 Q26 42 48 44 Z" {_S}/>'
              f'<circle cx="48" cy="64" r="6" fill="{OUTLINE}"/>',
    "bass": f'<rect x="44" y="8" width="8" height="44" rx="3" {_S}/>'
            f'<path d="M48 48 Q66 40 70 56 Q80 80 48 84 Q16 80 26 56 Q30 40 48 48 Z" {_S}/>',
    "drum": f'<ellipse cx="48" cy="34" rx="30" ry="10" {_S}/><path d="M18 34 V66 Q48 84 78 66 V34" {_S}/>'
            f'<path d="M30 12 L46 30 M66 12 L50 30" {_L}/>',
    "floor": f'<path d="M14 78 L30 34 H66 L82 78 Z" {_S}/><path d="M48 34 V78 M22 56 H74" {_L}/>',
    "microphone": f'<rect x="36" y="12" width="24" height="40" rx="12" {_S}/><path d="M28 44 Q28 64 48 64 Q68 64 68 44 M48 64 V80 M36 80 H60" {_L}/>',
    "piano": f'<rect x="14" y="26" width="68" height="46" rx="6" {_S}/>' + "".join(
        f'<rect x="{x}" y="26" width="7" height="26" fill="{OUTLINE}"/>' for x in (24, 36, 54, 66)),
    "wallpaper": f'<rect x="16" y="16" width="64" height="64" rx="8" {_S}/>' + "".join(
        f'<circle cx="{x}" cy="{y}" r="6" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
        for (x, y), c in zip(((32, 32), (64, 32), (48, 48), (32, 64), (64, 64)), TILES)),
}


def tile(n, picture):
    """The icon of the item in place n: its candy tile, the picture (drawn in the 96 x 96 box) and
    the place's dots along the foot."""
    colour = TILES[(n - 1) % len(TILES)]
    dots = "".join(f'<circle cx="{48 - (n - 1) * 5 + i * 10}" cy="88" r="3" fill="#ffffff"/>' for i in range(n))
    body = (f'<rect x="3" y="3" width="{SIZE - 6}" height="{SIZE - 6}" rx="22" fill="{colour}" stroke="{OUTLINE}" '
            f'stroke-width="4"/><rect x="12" y="9" width="{SIZE - 24}" height="14" rx="7" fill="#ffffff" '
            f'fill-opacity="0.35"/>{picture}{dots}')
    return svg(SIZE, SIZE, body)


def icon(sort, n):
    return tile(n, f'<g transform="translate(0 -2)">{GLYPHS[sort]}</g>')


def icons(sorts):
    return {f"{sort}/icon/{n}.png": icon(sort, n) for sort in sorts for n in range(1, 7)}
