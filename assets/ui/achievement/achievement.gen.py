"""The level pictures of the level-reached popup and the achievement tower: a medal per level
("N.png", a round medal on two ribbon tails with the level's own symbol and number) and its title
ribbon ("title_N.png", the level number and the achievement name of Configs/LVConfig.csv)."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all

# (achievement name, medal colour, rim colour, ribbon colour) by level.
LEVELS = [
    ("GARAGE BAND", "#7ed957", "#3f9d2a", "#2f80ed"),
    ("SCHOOL STAGE", "#4fc3f7", "#1e88c7", "#ff8a1a"),
    ("LOCAL HEROES", "#ff8ad8", "#d94fae", "#7c5cff"),
    ("CITY TOUR", "#ffb648", "#e07b00", "#ff2e88"),
    ("RISING STARS", "#b18cff", "#7a4fe0", "#2fbf5b"),
    ("ROCK LEGENDS", "#ffd43b", "#d49a00", "#e53935"),
]

W = 'fill="#ffffff" stroke="{o}" stroke-width="4" stroke-linejoin="round"'.format(o=OUTLINE)


def symbol(level):
    """The level's picture in the medal's centre (120, 112)."""
    if level == 1:  # a music note
        return (f'<ellipse cx="104" cy="138" rx="20" ry="15" {W}/>'
                f'<path d="M120 136 V72 L150 84 V100 L124 92" {W}/>')
    if level == 2:  # a microphone
        return (f'<rect x="102" y="64" width="36" height="56" rx="18" {W}/>'
                f'<path d="M92 108 C92 136 148 136 148 108 M120 132 V152 M102 154 H138" fill="none" '
                f'stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>')
    if level == 3:  # a heart
        return f'<path d="M120 150 C70 118 84 70 120 94 C156 70 170 118 120 150 Z" {W}/>'
    if level == 4:  # a lightning bolt
        return f'<path d="M128 64 L94 120 H118 L108 160 L148 100 H124 Z" {W}/>'
    if level == 5:  # two stars
        return (star(104, 116, 30, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
                + star(146, 92, 18, fill="#ffffff", stroke=OUTLINE, stroke_width=4))
    return f'<path d="M82 140 L76 82 L100 104 L120 70 L140 104 L164 82 L158 140 Z" {W}/>'  # a crown


def medal(level, fill, rim, ribbon):
    body = f"""
  <path d="M78 170 L52 232 L80 222 L96 246 L116 184 Z" fill="{ribbon}" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  <path d="M162 170 L188 232 L160 222 L144 246 L124 184 Z" fill="{ribbon}" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  <circle cx="120" cy="112" r="96" fill="{rim}" stroke="{OUTLINE}" stroke-width="6"/>
  <circle cx="120" cy="112" r="78" fill="{fill}" stroke="#ffffff" stroke-width="5"/>
  <ellipse cx="92" cy="70" rx="26" ry="14" fill="#ffffff" fill-opacity="0.45"/>
  {symbol(level)}
  <circle cx="184" cy="46" r="26" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="5"/>
  {text(184, 58, str(level), 32)}"""
    return svg(240, 250, body)


def title(level, name, ribbon):
    w, h = 440, 100
    body = f"""
  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="30" fill="{ribbon}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="22" y="14" width="{w - 44}" height="18" rx="9" fill="#ffffff" fill-opacity="0.3"/>
  {text(w / 2, 40, f"LEVEL {level}", 22, fill="#fff3a0")}
  {text(w / 2, 78, name, 34)}"""
    return svg(w, h, body)


def main(out_dir):
    images = {}
    for level, (name, fill, rim, ribbon) in enumerate(LEVELS, start=1):
        images[f"{level}.png"] = medal(level, fill, rim, ribbon)
        images[f"title_{level}.png"] = title(level, name, ribbon)
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
