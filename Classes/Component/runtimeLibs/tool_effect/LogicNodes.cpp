/*
 * Helpers that keep no state of their own: each call works on the list, node or target handed in.
 * Lists grow through appendNew and shrink through sweep, which takes a few nodes per call, or
 * fadeAway, which takes the rest. Callers usually test nodes with worldBox inside the predicate
 * given to sweep, and repeat the sweep through a timer that scheduleRepeating starts and
 * unschedule stops.
 */
#include "LogicNodes.h"

#include <algorithm>
#include <unordered_set>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

Rect LogicNodes::worldBox(const Node* node) {
    if (!node) return Rect::ZERO;
    return node->getNodeToWorldAffineTransform().applyToRect(Rect(Vec2::ZERO, node->getContentSize()));
}

bool LogicNodes::segmentMeetsRect(const Vec2& a, const Vec2& b, const Rect& rect) {
    // Clip the segment a + t (b - a), t in [0, 1], against each pair of edges in turn.
    float t0 = 0.f, t1 = 1.f;
    // With a (0,0), b (10,10) and a rectangle x 4..6, y 7..9, x allows t 0.4..0.6 and y 0.7..0.9.
    // The ranges do not overlap, as t0 0.7 exceeds t1 0.6, so the answer is false.
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float start[2] = {a.x, a.y};
    const float lo[2] = {rect.getMinX(), rect.getMinY()};
    const float hi[2] = {rect.getMaxX(), rect.getMaxY()};
    for (int axis = 0; axis < 2; ++axis) {
        // No movement on this axis, so dividing by d is impossible: the start alone decides, and
        // t0 and t1 stay as they are.
        if (d[axis] == 0.f) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - start[axis]) / d[axis];
        float tb = (hi[axis] - start[axis]) / d[axis];
        // A segment running towards smaller coordinates meets the high edge first.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

void LogicNodes::appendNew(engine::Vector<Node*>& results, const engine::Vector<Node*>& list) {
    // Filling the set from the results first also catches a node that appears twice in the list
    // itself, since its second insert fails.
    std::unordered_set<const Node*> held(results.begin(), results.end());
    for (Node* node : list) {
        if (node && held.insert(node).second) results.pushBack(node);
    }
}

int LogicNodes::sweep(engine::Vector<Node*>& results, int most, float shrink,
                      const std::function<bool(Node*)>& crossed) {
    int removed = 0;
    for (size_t i = 0; i < results.size() && removed < most;) {
        // The counted reference keeps the node alive through the predicate and the erase below.
        engine::RefPtr<Node> node(results.at(i));
        if (!crossed(node.get())) {
            ++i;
            continue;
        }
        node->runAction(engine::Sequence::create(engine::ScaleTo::create(shrink, 0.1f), engine::RemoveSelf::create()));
        results.erase(i);  // the next node moves into this place and is examined next
        ++removed;
    }
    return removed;
}

void LogicNodes::fadeAway(engine::Vector<Node*>& results, float duration) {
    for (Node* node : results) {
        node->runAction(engine::Sequence::create(engine::FadeOut::create(duration), engine::RemoveSelf::create()));
    }
    results.clear();
}

void LogicNodes::scheduleRepeating(void* target, const char* key, float interval,
                                   const std::function<void(float)>& step) {
    // The target and key together identify the timer, so unschedule needs the same pair.
    engine::Director::getInstance()->getScheduler()->schedule(step, target, interval, engine::kRepeatForever, 0.f,
                                                              false, key);
}

void LogicNodes::unschedule(void* target, const char* key) {
    engine::Director::getInstance()->getScheduler()->unschedule(key, target);
}
