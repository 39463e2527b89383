"""Pictures of the HUD button layouts (res/btn_ui.csb and res/map_btn_ui.csb): the round top-bar
buttons (home, more games, store, parents, the fold toggle and what its panel holds), the
panel itself, and the map's foot buttons (the to-do notepad with its "!" bubble, the ranking). Each button shows its word; the map and next buttons come from ui/public/button/."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all

W = 108  # a top-bar button, beside the 128-point navigation buttons

ICONS = {
    "home": '<polygon points="54,18 86,46 78,46 78,72 62,72 62,56 46,56 46,72 30,72 30,46 22,46" fill="#ffffff" '
            'stroke="{o}" stroke-width="4" stroke-linejoin="round"/><rect x="70" y="22" width="8" height="16" '
            'fill="#ffffff" stroke="{o}" stroke-width="3"/>',
    "gift": '<rect x="26" y="40" width="56" height="34" rx="5" fill="#ffd43b" stroke="{o}" stroke-width="4"/>'
            '<rect x="22" y="30" width="64" height="14" rx="4" fill="#ff8a1a" stroke="{o}" stroke-width="4"/>'
            '<rect x="49" y="30" width="10" height="44" fill="#ff2e88" stroke="{o}" stroke-width="3"/>'
            '<path d="M54 30 C40 12 30 24 44 30 Z M54 30 C68 12 78 24 64 30 Z" fill="#ff2e88" stroke="{o}" stroke-width="3"/>',
    "cart": '<polyline points="20,24 32,24 40,60 78,60 86,34 36,34" fill="none" stroke="{o}" stroke-width="9" '
            'stroke-linejoin="round" stroke-linecap="round"/><polyline points="20,24 32,24 40,60 78,60 86,34 36,34" '
            'fill="none" stroke="#ffffff" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>'
            '<circle cx="44" cy="72" r="6" fill="#ffffff" stroke="{o}" stroke-width="3"/>'
            '<circle cx="74" cy="72" r="6" fill="#ffffff" stroke="{o}" stroke-width="3"/>',
    "parents": '<rect x="32" y="42" width="44" height="34" rx="6" fill="#ffffff" stroke="{o}" stroke-width="4"/>'
               '<path d="M40 42 V34 A14 14 0 0 1 68 34 V42" fill="none" stroke="{o}" stroke-width="6"/>'
               '<circle cx="54" cy="57" r="5" fill="{o}"/>',
    "gear": '<circle cx="54" cy="46" r="24" fill="#ffffff" stroke="{o}" stroke-width="4" stroke-dasharray="10 5"/>'
            '<circle cx="54" cy="46" r="18" fill="#ffffff" stroke="{o}" stroke-width="4"/>'
            '<circle cx="54" cy="46" r="7" fill="#4aa3ff" stroke="{o}" stroke-width="3"/>',
    "star": star(54, 44, 28, fill="#ffd43b", stroke=OUTLINE, stroke_width=4),
    "note": '<path d="M42 66 V26 L76 18 V58" fill="none" stroke="{o}" stroke-width="6" stroke-linejoin="round"/>'
            '<ellipse cx="36" cy="66" rx="10" ry="8" fill="#ffffff" stroke="{o}" stroke-width="4"/>'
            '<ellipse cx="70" cy="58" rx="10" ry="8" fill="#ffffff" stroke="{o}" stroke-width="4"/>',
    "menu": '<rect x="28" y="26" width="52" height="10" rx="5" fill="#ffffff" stroke="{o}" stroke-width="3"/>'
            '<rect x="28" y="42" width="52" height="10" rx="5" fill="#ffffff" stroke="{o}" stroke-width="3"/>'
            '<rect x="28" y="58" width="52" height="10" rx="5" fill="#ffffff" stroke="{o}" stroke-width="3"/>',
    "notepad": '<rect x="30" y="20" width="48" height="56" rx="7" fill="#ffffff" stroke="{o}" stroke-width="4"/>'
               '<path d="M38 38 h32 M38 50 h32 M38 62 h20" stroke="#4aa3ff" stroke-width="5" stroke-linecap="round"/>'
               '<path d="M40 14 v12 M54 14 v12 M68 14 v12" stroke="{o}" stroke-width="5" stroke-linecap="round"/>',
    "podium": '<rect x="22" y="50" width="22" height="24" rx="3" fill="#c0c8d8" stroke="{o}" stroke-width="4"/>'
              '<rect x="43" y="38" width="22" height="36" rx="3" fill="#ffd43b" stroke="{o}" stroke-width="4"/>'
              '<rect x="64" y="56" width="22" height="18" rx="3" fill="#ff8a1a" stroke="{o}" stroke-width="4"/>'
              + star(54, 24, 12, fill="#ffd43b", stroke=OUTLINE, stroke_width=3),
    "up": '<polygon points="54,22 82,56 64,56 64,70 44,70 44,56 26,56" fill="#ffffff" stroke="{o}" '
          'stroke-width="4" stroke-linejoin="round"/>',
}


def button(word, icon, color, size=W):
    r = size / 2
    body = f"""
  <circle cx="{r}" cy="{r}" r="{r - 4}" fill="{color}" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="{r}" cy="{r - 6}" r="{r - 14}" fill="#ffffff" fill-opacity="0.18"/>
  {ICONS[icon].format(o=OUTLINE)}
  {text(r, size - 14, word, 17)}"""
    return svg(size, size, body)


def guide_mark():
    """The "look here" bubble over the notepad while tasks are open: a red badge with "!"."""
    body = f"""
  <path d="M30 6 C48 6 56 16 56 30 C56 44 48 52 34 52 L28 62 L24 52 C12 50 4 42 4 30 C4 16 12 6 30 6 Z"
        fill="#ff3b3b" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  {text(30, 44, "!", 34)}"""
    return svg(60, 66, body)


def panel():
    """The fold panel under the toggle: room for two buttons, a ribbon of dots at its foot."""
    w, h = 128, 270
    body = f"""
  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="40" fill="#fff3fb" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="16" y="16" width="{w - 32}" height="{h - 32}" rx="32" fill="none" stroke="#ff8fc0" stroke-width="3"
        stroke-dasharray="10 8"/>"""
    return svg(w, h, body)


def main(out_dir):
    write_all(out_dir, {
        "home.png": button("HOME", "home", "#ff8a1a"),
        "more.png": button("MORE", "gift", "#2fbf5b"),
        "shop.png": button("SHOP", "cart", "#ff2e88"),
        "parents.png": button("PARENTS", "parents", "#6c7a96"),
        "fold.png": button("MENU", "menu", "#a66bff"),
        "fold_open.png": button("CLOSE", "up", "#ff2e88"),
        "setting.png": button("SETTINGS", "gear", "#4aa3ff", 96),
        "rateus.png": button("RATE US", "star", "#ff8a1a", 96),
        "music.png": button("MUSIC", "note", "#2fbf5b", 96),
        "fold_panel.png": panel(),
        "notepad.png": button("TO-DO", "notepad", "#4aa3ff"),
        "ranking.png": button("RANKING", "podium", "#a66bff"),
        "guide_1.png": guide_mark(),
    })


if __name__ == "__main__":
    main(sys.argv[1])
