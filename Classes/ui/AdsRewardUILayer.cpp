/*
 * Shows the button that opens the free store and draws attention to it with a pointer. onEnter
 * places the pointer if a video may be watched; a tap removes it, opens AdsRewardLayer and sets a
 * timer that brings it back.
 */
#include "AdsRewardUILayer.h"

#include "AdsRewardLayer.h"
#include "NodeHelper.h"
#include "engine/editor/ActionTimeline.h"

using namespace engine;

AdsRewardUILayer* AdsRewardUILayer::showInNode(Node* node) {
    AdsRewardUILayer* layer = create(node);
    // With a null node the layer is still returned, but unattached.
    if (layer && node) node->addChild(layer, kZOrder);
    return layer;
}

AdsRewardUILayer* AdsRewardUILayer::create(Node* node) {
    auto* layer = new AdsRewardUILayer();
    if (!layer->init(node)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool AdsRewardUILayer::init(Node*) { return initWithCSBFile(kLayout); }

void AdsRewardUILayer::pointAgain() {
    Node* button = findViewByName<Node>(getRootNode(), "btn_freestore");
    if (button == nullptr) return;
    // Taking the old pointer away first keeps the button from carrying two.
    NodeHelper::getInstance()->removeGuidance(button);
    NodeHelper::getInstance()->addGuidanceToNode(button);
}

void AdsRewardUILayer::onEnter() {
    StudioLayer::onEnter();
    if (AdsRewardLayer::isRewardAdsReady()) pointAgain();
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        // Set before play: the last frame of "in" hands over once to the looping "standby".
        timeline->setLastFrameCallFunc([this] {
            getActionTimeLine()->clearLastFrameCallFunc();
            getActionTimeLine()->play("standby", true);
        });
        timeline->play("in", false);
    }
}

void AdsRewardUILayer::addGuideNodeEachThreeMinute() {
    // Unlike onEnter, the timer points without asking isRewardAdsReady.
    scheduleOnce([this](float) { pointAgain(); }, kGuideDelay, kGuideKey);
}

void AdsRewardUILayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr || node->getName() != "btn_freestore") return;
    NodeHelper::getInstance()->removeGuidance(node);
    AdsRewardLayer::show(nullptr);
    addGuideNodeEachThreeMinute();
}
