#include "RankOrderLayer.h"

#include "engine/base/Log.h"

RankOrderLayer::~RankOrderLayer() = default;

bool RankOrderLayer::showInNode(engine::Node* parent, bool force, const CloseCallback&) {
    ENGINE_LOG(Info, "RankOrderLayer", "the band ranking is not built yet: nothing shown (parent %s, force %s)",
               parent ? "given" : "none", force ? "on" : "off");
    return false;
}
RankOrderLayer* RankOrderLayer::create() { return nullptr; }
bool RankOrderLayer::init() { return false; }
void RankOrderLayer::initRankInfos() {}
void RankOrderLayer::updateRankInfos() {}
void RankOrderLayer::updateUI() {}
void RankOrderLayer::onButtonClick(engine::Ref*, engine::ui::Widget::TouchEventType) {}
bool RankOrderLayer::onBackKeyDown() { return false; }
void RankOrderLayer::onEnter() { StudioLayer::onEnter(); }
void RankOrderLayer::onEnterTransitionDidFinish() { StudioLayer::onEnterTransitionDidFinish(); }
void RankOrderLayer::onExit() { StudioLayer::onExit(); }
void RankOrderLayer::onExitTransitionDidStart() { StudioLayer::onExitTransitionDidStart(); }
void RankOrderLayer::standby() {}
void RankOrderLayer::closeStep() {}
