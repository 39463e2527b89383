#pragma once
#include <functional>

#include "engine/2d/Node.h"
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"

// What the bubble makers, the sweepers and the rectangle logics do alike with loose nodes: where
// a node lies on screen, adding nodes without doubles, sweeping crossed nodes away and fading
// the rest out.
class LogicNodes {
public:
    // The node's content rectangle as it shows on screen: every scale, turn and anchor applied.
    static engine::Rect worldBox(const engine::Node* node);
    // Whether the segment from a to b touches the rectangle (edges count; a == b tests the point).
    static bool segmentMeetsRect(const engine::Vec2& a, const engine::Vec2& b, const engine::Rect& rect);
    // Appends every node of the list that the results do not hold yet, in list order. Linear in
    // both lists: a sweeper handed thousands of bubbles does not compare each with each.
    static void appendNew(engine::Vector<engine::Node*>& results, const engine::Vector<engine::Node*>& list);
    // One sweep step: each node held at the start is examined once, in list order; a crossed node
    // shrinks to 0.1 over the duration, removes itself from its parent and leaves the results.
    // Stops after `most` removals and answers how many went.
    static int sweep(engine::Vector<engine::Node*>& results, int most, float shrink,
                     const std::function<bool(engine::Node*)>& crossed);
    // Every node fades out over the duration and removes itself; the results are emptied at once.
    static void fadeAway(engine::Vector<engine::Node*>& results, float duration);
    // A repeating timer of the logic under the key, first step one interval after now.
    static void scheduleRepeating(void* target, const char* key, float interval,
                                  const std::function<void(float)>& step);
    static void unschedule(void* target, const char* key);
};
