/*
 * Decides what a tap on a grid cell leads to, by the lock tags the cell carries: the store, a
 * rewarded video, a price, or free use. A video passes from tapItem through a delayed askVideo to
 * takeOutcome, which compares the outcome with the one waiting request. A price needs two taps,
 * remembered between them as a category and an index. Both memories belong to this object, so one
 * flow has to serve the tap and its later outcome.
 */
#include "ItemUnlockFlow.h"

#include <cstdlib>

#include "GridView.h"
#include "GuitarGameBaseLayer.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "QVSystemFunction.h"
#include "ShopLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/effects/ParticleSystemQuad.h"

using engine::Vec2;

IRCAdapter* ItemUnlockFlow::createGridAdapter(GridView* grid, const char* priceBadge) {
    IRCAdapter* adapter = IRCAdapter::createWithFiles(grid, "ui/public/lock.png", "ui/public/lock_getfree.png", priceBadge,
                                                      "ui/public/icon_select.png");
    if (adapter) adapter->setSelectedZorder(-1);
    return adapter;
}

const char* ItemUnlockFlow::randomChoiceBurst() {
    static const char* const bursts[] = {"particle/dressup_star.plist", "particle/choose_bling.plist",
                                         "particle/choose_deco.plist"};
    // The 3 must match the length of the array above, or a burst is left out or read past the end.
    return bursts[std::rand() % 3];
}

engine::ParticleSystemQuad* ItemUnlockFlow::addParticle(engine::Node* parent, const char* file, const Vec2& at,
                                                        int zOrder) {
    if (!parent) return nullptr;
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(file);
    if (!particle) return nullptr;
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(at);
    parent->addChild(particle, zOrder);
    return particle;
}

bool ItemUnlockFlow::tapItem(GuitarGameBaseLayer* owner, IRCAdapter* adapter, GridView* grid,
                             const std::string& category, long index) {
    // Runs before the early returns, so even a tap that finds no cell ends a price shown in
    // another category.
    forgetPriceUnless(category);
    if (!owner || !adapter) return true;
    // Items count from 1 and the adapter's cells from 0, so item 3 is getItem(2); getItemWorldPos
    // below takes the item number itself.
    engine::Node* cell = adapter->getItem(index - 1);
    if (!cell) return true;
    const Vec2 at = adapter->getItemWorldPos(index);
    engine::Node* ui = owner->getUILayer() ? static_cast<engine::Node*>(owner->getUILayer()) : owner;
    // Only two taps in a row on one priced cell buy it: a tap on any other cell starts over.
    if (!cell->getChildByTag(kItemLockVGC)) {
        _pricedCategory.clear();
        _pricedIndex = 0;
    }
    if (cell->getChildByTag(kItemLockLocked)) {
        ShopLayer::show();
        return false;
    }
    if (cell->getChildByTag(kItemLockRewarded)) {
        QVAudioUtil::getInstance()->playEffect(kVideoUnlockSound);
        addParticle(ui, kUnlockParticle, ui->convertToNodeSpace(at), kEffectZOrder);
        if (!QVSystemFunction().checkNetworkAvailable()) {
            ShopLayer::show();
            return false;
        }
        // The lambda copies the category and index but holds this flow by pointer, so the flow
        // must still exist when the delay ends. The video is asked after 0.5 s, within the 1 s
        // that the screen stays locked.
        NodeHelper::getInstance()->delayInvoked(
            kItemVideoDelay, [this, category, index] { askVideo(Kind::Item, category, index); }, owner);
        lockScreen(owner);
        return false;
    }
    if (!cell->getChildByTag(kItemLockVGC)) return true;
    IRCManager* catalogue = IRCManager::getInstance();
    const int32_t price = catalogue->getVGC(category, index);
    VirtualCurrencyLayer* fans = owner->getFansCounter();
    // A first tap, or a tap on another priced cell, only moves the price here and returns; the
    // same cell tapped again falls through to the purchase.
    if (_pricedCategory != category || _pricedIndex != index) {
        _pricedCategory = category;
        _pricedIndex = index;
        adapter->setChoose(index);
        if (fans) {
            fans->showConfirmTextOrGoShop(price, at, Vec2(1.f, 0.5f), engine::TextHAlignment::RIGHT,
                                          engine::TextVAlignment::BOTTOM);
        }
        QVAudioUtil::getInstance()->playEffect(kVideoUnlockSound);
        addParticle(ui, kUnlockParticle, ui->convertToNodeSpace(at), kEffectZOrder);
        return false;
    }
    // Prices are negative changes to the balance: with 100 fans, -30 leaves 70 and buys, while
    // -120 gives -20 and is refused. The sum is taken in 64 bits so it cannot overflow. A refusal
    // keeps the cell remembered, so the next tap on it tries again.
    if (int64_t{catalogue->getTotalVGC()} + price < 0) return false;
    _pricedCategory.clear();
    _pricedIndex = 0;
    catalogue->purchase(category, index);
    catalogue->addVGC(price);
    if (fans) {
        fans->showText(price, at, Vec2(1.f, 0.f), engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
        fans->updateUI();
    } else {
        ENGINE_LOGE("ItemUnlockFlow: no fans counter to show the price of %s %ld", category.c_str(), index);
    }
    if (grid) grid->refresh();
    return true;
}

void ItemUnlockFlow::askVideo(Kind kind, const std::string& name, int64_t index) {
    // Overwrites a request still waiting, whose outcome will then no longer match.
    _pending = Request{kind, name, index};
    QVAudioUtil::getInstance()->pauseBackgroundMusic();
    QVRewardManager::getInstance()->showRewardAd(name, index);
}

void ItemUnlockFlow::lockScreen(engine::Node* owner) {
    if (!owner) return;
    NodeHelper::getInstance()->lockScreen(owner->getScene());
    NodeHelper::getInstance()->delayInvoked(
        kScreenLockSeconds, [owner] { NodeHelper::getInstance()->unlockScreen(owner->getScene()); }, owner);
}

void ItemUnlockFlow::forgetPriceUnless(const std::string& shownCategory) {
    // An unchanged category keeps the price, so the second tap can still buy.
    if (shownCategory == _pricedCategory) return;
    _pricedCategory.clear();
    _pricedIndex = 0;
}

ItemUnlockFlow::Request ItemUnlockFlow::takeOutcome(engine::Node* owner, int code, bool skip,
                                                    const std::string& rewardName, int rewardIndex) {
    NodeHelper::getInstance()->unlockScreen(owner ? owner->getScene() : nullptr);
    QVAudioUtil::getInstance()->resumeBackgroundMusic();
    // Every outcome ends the request waiting for it, granted or not.
    const Request request = _pending;
    _pending = Request{};
    // Kind, name and index must all fit. With item 3 of a category waiting, an outcome for item 2
    // grants nothing, and the waiting request is gone as well.
    const bool granted = code == kRewardCodeGranted && !skip && request.kind != Kind::None &&
                         request.name == rewardName && request.index == rewardIndex;
    if (!granted) return Request{};
    QVAudioUtil::getInstance()->playEffect(kGotSound);
    IRCManager::getInstance()->purchase(rewardName, rewardIndex);
    return request;
}
