/*
 * Keeps the banner in step with a static count of the nodes on stage: with two entered, the first
 * exit leaves 1 and the banner stays hidden, the second reaches 0 and lets it show.
 */
#include "NoBannerNode.h"

#include "GameData.h"
#include "QVAdsManager.h"

int32_t NoBannerNode::_iBannerCount = 0;

NoBannerNode* NoBannerNode::create() {
    auto* node = new NoBannerNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

NoBannerNode::~NoBannerNode() = default;

void NoBannerNode::onEnter() {
    engine::Node::onEnter();
    // Counted before the update, which decides from the new number.
    ++_iBannerCount;
    updateBannerVisibility();
}

void NoBannerNode::onExit() {
    --_iBannerCount;
    updateBannerVisibility();
    engine::Node::onExit();
}

void NoBannerNode::updateBannerVisibility() {
    QVAdsManager::getInstance()->setBannerVisibility(_iBannerCount < 1);
    if (_iBannerCount > 0) return;
    if (GameData::getInstance()->getHomeBanner()) QVAdsManager::getInstance()->showBannerAds();
}
