#pragma once
#include <memory>
#include <cstddef>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs actions on their targets. The manager retains each target and each running action,
// and keeps both alive through every step, so a step may remove its target, stop its own
// action (or sequence) or replace the scene. An action added during an update starts stepping
// on the next update. Actions of a paused target (a node that is not running) do not step.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);
    // Action steps run by update() so far (paused targets' actions do not step).
    unsigned long long getStepCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
