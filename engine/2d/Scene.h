#pragma once
#include "engine/2d/Node.h"

namespace engine {

// The root of a node tree the director runs. Sized to the director's window, anchored in the
// middle, positioned by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace engine
