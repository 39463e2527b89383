#pragma once

namespace engine {
class FiniteTimeAction;
}  // namespace engine

class Tool;

// The returns to rest that several after effects share, built on the family's shapes.
class ReturnShapes {
public:
    // The use sprite back to its origin over `move` while it turns upright over `turn`.
    static engine::FiniteTimeAction* useHomeUpright(const Tool* tool, float move, float turn);
    // The select sprite turns upright over 0.3 s, flies to its origin over 0.5 s and hides, then
    // the normal sprite shows (and, when asked, the lock is freed); the hidden use sprite goes
    // home over 0.3 s meanwhile.
    static void selectHomeThenNormal(Tool* tool, bool unlock);
    // Undoes the active look: the select sprite turns upright and comes home (0.2 s each), the use
    // sprite comes home (0.2 s), the normal sprite rises back over 0.5 s while it fades in over
    // 0.9 s. No lock.
    static void leaveActiveLook(Tool* tool);
};
