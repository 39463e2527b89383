"""Pictures of the fans counter (res/fans.csb): the bar the balance sits on and the star of the
counter; also the flying star (res/assets_ld/public/fans/fans.png is drawn from the same star)."""
import sys

from assets_svg import OUTLINE, star, svg, write_all


def bar():
    w, h = 200, 60
    body = f"""
  <rect x="3" y="5" width="{w - 6}" height="{h - 10}" rx="25" fill="#6a2bd9" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="14" y="11" width="{w - 28}" height="14" rx="7" fill="#ffffff" fill-opacity="0.25"/>
  <rect x="50" y="13" width="{w - 62}" height="{h - 26}" rx="17" fill="#3b138f" fill-opacity="0.55"/>"""
    return svg(w, h, body)


def counter_star():
    return svg(64, 64, star(32, 34, 29, fill="#ffd43b", stroke=OUTLINE, stroke_width=4, inner_ratio=0.5)
               + '<circle cx="24" cy="26" r="5" fill="#ffffff" fill-opacity="0.7"/>')


def main(out_dir):
    write_all(out_dir, {"fans_bar.png": bar(), "fans_star.png": counter_star()})


if __name__ == "__main__":
    main(sys.argv[1])
