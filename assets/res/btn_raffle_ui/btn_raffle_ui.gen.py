"""The map's prize-wheel button (res/btn_raffle_ui.csb): a small candy wheel on a round badge with
its word, and the padlock "lock_getfree" (kept hidden by the game)."""
import math
import sys

from assets_svg import OUTLINE, svg, text, write_all

COLOURS = ["#ff5fa2", "#ffd43b", "#3ddc97", "#4aa3ff", "#ff9f1a", "#b57bff"]


def button():
    c, r = 60, 40
    sectors = []
    for i, colour in enumerate(COLOURS):
        a0, a1 = math.radians(i * 60 - 30), math.radians(i * 60 + 30)
        sectors.append(f'<path d="M{c} {c - 6} L{c - r * math.sin(a0):.2f} {c - 6 - r * math.cos(a0):.2f} '
                       f'A{r} {r} 0 0 0 {c - r * math.sin(a1):.2f} {c - 6 - r * math.cos(a1):.2f} Z" fill="{colour}" '
                       f'stroke="#ffffff" stroke-width="2"/>')
    body = f"""
  <circle cx="{c}" cy="{c - 6}" r="54" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>
  {''.join(sectors)}
  <circle cx="{c}" cy="{c - 6}" r="{r}" fill="none" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="{c}" cy="{c - 6}" r="9" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M{c - 8} 4 H{c + 8} L{c} 20 Z" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  <rect x="12" y="100" width="96" height="34" rx="17" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="4"/>
  {text(c, 124, "SPIN", 20)}"""
    return svg(120, 138, body)


def lock():
    body = f"""
  <path d="M12 22 V16 A10 10 0 0 1 32 16 V22" fill="none" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="4" y="20" width="36" height="24" rx="6" fill="#8d96a8" stroke="{OUTLINE}" stroke-width="3"/>"""
    return svg(44, 48, body)


if __name__ == "__main__":
    write_all(sys.argv[1], {"btn_raffle.png": button(), "lock_getfree.png": lock()})
