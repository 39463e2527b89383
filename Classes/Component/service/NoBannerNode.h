#pragma once
#include <cstdint>

#include "engine/2d/Node.h"

// An empty node that keeps the banner ad hidden while it is in the running scene graph: the
// banner shows again when the last such node leaves.
class NoBannerNode : public engine::Node {
public:
    static NoBannerNode* create();

    void onEnter() override;
    void onExit() override;
    ~NoBannerNode() override;

    // Visible while no node is on stage; then, when the home scene has asked for it, shown.
    static void updateBannerVisibility();

    // Instances currently in the running scene graph.
    static int32_t _iBannerCount;
};
