/*
 * Adds a second timer to the eraser: while the tool is down, it sweeps nodes from the results list
 * that addNode fills. Touches only move _sweepPoint, and checkBubbles reads it at its next step.
 */
#include "Logic_2_ext.h"

#include <cmath>

#include "LogicCanvas.h"
#include "LogicNodes.h"
#include "SmearBone.h"

using engine::Vec2;

namespace {
constexpr const char* kSweepKey = "checkBubbles";
constexpr float kRayDegrees[] = {-135.f, -80.f};
}  // namespace

Logic_2_ext* Logic_2_ext::createRuntime() { return makeRuntime<Logic_2_ext>(); }

bool Logic_2_ext::init() { return Logic_2::init(); }

void Logic_2_ext::touchDown(const Vec2& point) {
    Logic_2::touchDown(point);
    _sweepPoint = point;
    // The callback captures this object, and touchEnd removes it by the same target and key.
    LogicNodes::scheduleRepeating(this, kSweepKey, kInterval, [this](float dt) { checkBubbles(dt); });
}

void Logic_2_ext::touchMove(const Vec2& previous, const Vec2& current) {
    Logic_2::touchMove(previous, current);
    _sweepPoint = current;
}

void Logic_2_ext::touchEnd(const Vec2& point) {
    Logic_2::touchEnd(point);
    LogicNodes::unschedule(this, kSweepKey);
}

void Logic_2_ext::checkBubbles(float) {
    LogicNodes::sweep(_results, kMostPerStep, 0.2f, [this](engine::Node* n) { return isCrossRect(n, _sweepPoint); });
}

bool Logic_2_ext::isCrossRect(engine::Node* node, const Vec2& point) const {
    const engine::Rect box = LogicNodes::worldBox(node);
    for (float degrees : kRayDegrees) {
        const float radians = engine::degreesToRadians(degrees);
        // At -80 degrees a step is about (1.4, -7.9). Sample 0 is the tool's point itself and
        // sample 39 lies 39 * 8 = 312 points away, near (54, -307) from it.
        const Vec2 step(std::cos(radians) * kRayStep, std::sin(radians) * kRayStep);
        for (int k = 0; k < kRaySamples; ++k) {
            if (box.containsPoint(point + step * static_cast<float>(k))) return true;
        }
    }
    return false;
}

void Logic_2_ext::addNode(const engine::Vector<engine::Node*>& nodes) { LogicNodes::appendNew(_results, nodes); }

void Logic_2_ext::clearResults() {
    LogicNodes::fadeAway(_results, 0.5f);
    // Asks the bone instead of using the held canvas, so the fade runs on what is shown now.
    if (SmearBone* canvas = shownCanvas()) LogicCanvas::fadeOut(canvas);
}
