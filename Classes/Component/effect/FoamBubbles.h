#pragma once
#include "engine/2d/Node.h"
#include "engine/base/Vector.h"

// How the rinsing tools find the foam: the bubble makers name every bubble they put into their
// container, a remover takes the named bubbles of its container at each touch-down, and a bubble
// that is rinsed or faded away is renamed, so no remover takes it again and its maker stops
// counting it.
class FoamBubbles {
public:
    static constexpr const char* kFoamName = "foam_bubble";
    static constexpr const char* kRinsedName = "foam_rinsed";

    static void markFoam(engine::Node* bubble);
    // Appends the container's foam bubbles that the results do not hold yet, in child order.
    static void take(engine::Node* container, engine::Vector<engine::Node*>& results);
    // Drops the nodes that are rinsed or out of the scene graph; nodes handed in by other means
    // and still shown stay.
    static void dropGone(engine::Vector<engine::Node*>& results);
    // For a sweep's test: a crossed node is marked rinsed (the sweep then shrinks it away).
    static bool rinseIf(bool crossed, engine::Node* node);
    // Every node fades out over the duration and is marked rinsed; the results are emptied.
    static void fadeAway(engine::Vector<engine::Node*>& results, float duration);
};
