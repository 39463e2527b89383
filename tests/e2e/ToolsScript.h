// Script lines for the tools page's runs: a finger moving in steps, a tool pulled out of its bar.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/renderer/Image.h"

namespace toolsscript {

// Frame pixels (from the top-left) of the pages on their 640 x 960 frame.
struct P {
    int x, y;
};

// The tools page's badges on the mirror frame, in their order, and how an unlit one looks (a pale
// lilac grey; a lit one is its own bright colour).
enum { kBegin, kMove, kDone, kClick, kCancel, kNo, kBadgeCount };
inline const P kBadges[kBadgeCount] = {{92, 229}, {92, 339}, {92, 449}, {548, 229}, {548, 339}, {548, 449}};
inline bool badgeOff(const engine::Color4B& c) {
    return std::abs(c.r - 217) < 12 && std::abs(c.g - 207) < 12 && std::abs(c.b - 230) < 12;
}
// The badges as 0 (off) and 1 (lit), BEGIN first: "101000" is BEGIN and DONE.
inline std::string badges(engine::Image* image) {
    std::string s;
    for (const P& b : kBadges) s += badgeOff(image->getPixel(b.x, b.y)) ? '0' : '1';
    return s;
}

// A finger moving from a to b in steps of at most `step` points, waiting `pause` seconds after
// each move (0: all within one frame).
inline std::string moves(P a, P b, int step, double pause = 0) {
    std::ostringstream s;
    const int n = std::max(1, std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) / step);
    for (int i = 1; i <= n; ++i) {
        s << "move " << a.x + (b.x - a.x) * i / n << " " << a.y + (b.y - a.y) * i / n << "\n";
        if (pause > 0) s << "wait " << pause << "\n";
    }
    return s.str();
}

// Holds the tool in its slot until it is in use, then pulls it straight up (a pull, not a page
// swipe) to `via`'s height and across to `via`.
inline std::string pickUp(P slot, P via) {
    std::ostringstream s;
    s << "down " << slot.x << " " << slot.y << "\nwait 0.4\n" << moves(slot, P{slot.x, via.y}, 20) << moves(P{slot.x, via.y}, via, 20);
    return s.str();
}

// Swipes the tools page's bar from its first page to the given one.
inline std::string toPage(int page) {
    std::string s;
    for (int i = 1; i < page; ++i) s += "drag 214 900 14 900 0.25\nwait 0.4\n";
    return s;
}

}  // namespace toolsscript
