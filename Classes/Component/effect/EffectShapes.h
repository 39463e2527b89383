#pragma once
#include <cstdint>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}  // namespace engine

class Tool;

// The moves the tool effects share, so each effect reads as the look it gives the tool. Every
// closure built here captures the tool (or a sprite), never an effect: the effect object is gone
// long before an animation ends.
class EffectShapes {
public:
    // A closure for the end of an animation: a plain function of the tool, so it cannot hold on to
    // the effect that started it.
    using EndCall = void (*)(Tool*);

    // --- rest layout -----------------------------------------------------------------------
    // Puts the sprite so that the point at fraction `align` of its box lies on the point at that
    // fraction of the tool's box: position = tool size × A + (anchor − A) × sprite size.
    static void layOut(Tool* tool, engine::Sprite* sprite, const engine::Vec2& align);
    // The sprite takes `from`'s anchor point and position, lying exactly over it.
    static void coverWith(engine::Sprite* sprite, const engine::Sprite* from);
    static void show(engine::Sprite* normal, bool n, engine::Sprite* select, bool s);
    // The use sprite shown, its anchor point on the tool's right edge and its bottom on the tool's.
    static void useOnRightEdge(Tool* tool);

    // --- points in the tool's space -------------------------------------------------------
    // The current touch's scene location in the tool's space; false (and `out` untouched) when
    // the tool has no current touch.
    static bool touchPoint(const Tool* tool, engine::Vec2& out);
    // Half the window, as a point, in the tool's space.
    static engine::Vec2 windowCentre(const Tool* tool);

    // --- locks and stops -----------------------------------------------------------------
    // Stops every action of the tool and its sprites (which also frees the lock).
    static void stop(Tool* tool);
    // Stops first, then locks: the stop frees the lock, so the lock must come after it.
    static void stopAndLock(Tool* tool);
    // Runs `animation` then `end` (may be null) on the sprite and frees the lock after `end`.
    static void runLocked(Tool* tool, engine::Sprite* sprite, engine::FiniteTimeAction* animation,
                          EndCall end);
    // `animation`, then `end` on the tool, without touching the lock.
    static void runThen(Tool* tool, engine::Sprite* sprite, engine::FiniteTimeAction* animation, EndCall end);
    // A call that runs `end` on the tool; with `unlock` it frees the lock afterwards.
    static engine::CallFunc* endCall(Tool* tool, EndCall end, bool unlock);

    // --- the active tool -------------------------------------------------------------------
    // Active guard: true when the tool is the active tool, and the member must leave it alone.
    static bool isActive(const Tool* tool);
    // Active-tool toggle. Not active: stops, makes the tool active and answers true (the member
    // then plays its active look). Active and touched itself (fromActive false): ends the active
    // state, which runs the tool's after effect. Active and driven from elsewhere: nothing. Both
    // answer false.
    static bool enterActiveToggle(Tool* tool, bool fromActive);
    // The active look of the select and normal sprites: the select and use sprites shown, the
    // select sprite rising 40 points over 0.4 s as its sway (20°, 0.5 s) starts, the normal sprite
    // sinking 5 points over 0.8 s as it fades out over 0.6 s. The use sprite is the member's.
    static void activeLook(Tool* tool);

    // --- endless motions -------------------------------------------------------------------
    // Next pulse on the sprite, forever: wait 0.25 s, fade to `low` over `fade`, wait 0.25 s,
    // fade in over `fade`.
    static void pulse(engine::Sprite* sprite, uint8_t low, float fade);
    static constexpr uint8_t kPulseLow = 25;
    static constexpr float kPulseFade = 0.85f;
    // Sway, forever: turn to +angle over `quarter`, to −angle over 2 × quarter, to 0 over `quarter`.
    static void sway(engine::Sprite* sprite, float angle, float quarter);
    // A call that starts that sway on the sprite (inside a group it starts with the group).
    static engine::CallFunc* swayCall(engine::Sprite* sprite, float angle, float quarter);

    // The picked-up look: normal hidden, select and use shown; the select sprite rises 20 over
    // 0.5 s and then sways ±15° (a 4 s cycle); the use sprite glides to the touch over 0.3 s.
    static void liftAndSway(Tool* tool);

    // --- hops ------------------------------------------------------------------------------
    // With a touch: a move to the touch point over t together with a turn to `angle` over t;
    // without: the turn alone.
    static engine::FiniteTimeAction* glideTurn(const Tool* tool, float t, float angle);
    // The glide-and-turn members' use sprite: made opaque when asked, shown, then running that
    // glide and turn.
    static void showAndGlide(Tool* tool, float t, float angle, bool opaque = false);
    // The sprite shown, then fading out over t.
    static void showAndFade(engine::Sprite* sprite, float t);
    // Jump-and-blink over the base duration d: twice (a dip of height −40 to `to` over d/2,
    // together with a fade to 0 over d/4 then back to 255 over d/4).
    static engine::FiniteTimeAction* jumpAndBlink(const engine::Vec2& to, float d);
};
