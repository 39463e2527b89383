/*
 * Keeps a bubble's state in its node name, so the tools that make foam and those that rinse it
 * agree without sharing an object.
 */
#include "FoamBubbles.h"

#include "LogicNodes.h"

using engine::Node;

void FoamBubbles::markFoam(Node* bubble) {
    if (bubble) bubble->setName(kFoamName);
}

void FoamBubbles::take(Node* container, engine::Vector<Node*>& results) {
    if (!container) return;
    engine::Vector<Node*> foam;
    for (Node* child : container->getChildren()) {
        if (child->getName() == kFoamName) foam.pushBack(child);
    }
    LogicNodes::appendNew(results, foam);
}

void FoamBubbles::dropGone(engine::Vector<Node*>& results) {
    // Rebuilt in one pass: erasing in place would move the tail once per dropped node.
    engine::Vector<Node*> kept;
    kept.reserve(results.size());
    for (Node* node : results) {
        if (node->getParent() && node->getName() != kRinsedName) kept.pushBack(node);
    }
    // The filter only removes, so equal sizes mean nothing was dropped and the results can stay as
    // they are.
    if (kept.size() != results.size()) results = std::move(kept);
}

bool FoamBubbles::rinseIf(bool crossed, Node* node) {
    if (crossed) node->setName(kRinsedName);
    return crossed;
}

void FoamBubbles::fadeAway(engine::Vector<Node*>& results, float duration) {
    // Renamed before the fade is handed over, because that call empties the results and a later
    // loop would find no nodes.
    for (Node* node : results) node->setName(kRinsedName);
    LogicNodes::fadeAway(results, duration);
}
