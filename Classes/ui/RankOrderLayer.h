#pragma once
#include <functional>

#include "StudioLayer.h"

// The band ranking panel. Until it is built, asking for it logs the request and shows nothing.
class RankOrderLayer : public StudioLayer {
public:
    using CloseCallback = std::function<void()>;

    // Whether the panel was shown (never, for now).
    static bool showInNode(engine::Node* parent, bool force, const CloseCallback& close);

protected:
    RankOrderLayer() = default;
};
