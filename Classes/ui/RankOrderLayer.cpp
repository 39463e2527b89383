#include "RankOrderLayer.h"

#include "engine/base/Log.h"

bool RankOrderLayer::showInNode(engine::Node* parent, bool force, const CloseCallback&) {
    ENGINE_LOG(Info, "RankOrderLayer", "the band ranking is not built yet: nothing shown (parent %s, force %s)",
               parent ? "given" : "none", force ? "on" : "off");
    return false;
}
