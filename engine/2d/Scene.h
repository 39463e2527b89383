#pragma once
#include "engine/2d/Node.h"

namespace engine {

// The root of a node tree the director runs. Sized to the director's window, anchored in the
// middle, positioned by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // A scene's global z-orders stay within it: two scenes drawn in one frame (a transition)
    // do not mix.
    bool isDrawOrderGroup() const override { return true; }

protected:
    Scene();
};

}  // namespace engine
