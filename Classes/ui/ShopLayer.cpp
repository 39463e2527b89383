/*
 * Runs the store popup from opening to removal and sees that a video's reward is paid even if
 * nobody collects it. show() registers one store in m_pShopLayer and starts its intro;
 * onButtonClick() then closes it, starts the video or collects. While on stage the store gets the
 * ad callbacks: a loaded ad refreshes the offer, a finished video lowers the saved daily count and
 * opens the reward popup. _rewardOwed and _musicPaused record what is still to be settled, and
 * onExit() settles whatever is left.
 */
#include "ShopLayer.h"

#include <cmath>

#include "IRCManager.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;

ShopLayer* ShopLayer::m_pShopLayer = nullptr;

namespace {
const char* const kTag = "ShopLayer";
// Shared by all stores and not tied to the life of one, so a probe stays in force until
// setOfferProbe() replaces or empties it.
ShopLayer::OfferProbe g_offerProbe;

bool serviceOffers() {
    if (g_offerProbe) return g_offerProbe();
    return QVAdsManager::getInstance()->isRewardAvailable(ShopLayer::kRewardPlacement) &&
           QVAdsManager::getInstance()->isAdsVersionPack() && IRCManager::getInstance()->getSwitchState(ShopLayer::kSwitch);
}
}  // namespace

void ShopLayer::setOfferProbe(OfferProbe probe) { g_offerProbe = std::move(probe); }

ShopLayer::ShopLayer() = default;

ShopLayer::~ShopLayer() {
    // A store made through create() alone is not the registered one, so it must not clear the
    // pointer to another that is on stage.
    if (m_pShopLayer == this) m_pShopLayer = nullptr;
}

ShopLayer* ShopLayer::show() {
    if (m_pShopLayer) return m_pShopLayer;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        ENGINE_LOG(Warn, kTag, "no running scene to open the store on");
        return nullptr;
    }
    ShopLayer* shop = create();
    if (shop == nullptr) return nullptr;
    // Registered before addChild(), which may run onEnter() at once, so code reached from there
    // already finds this store.
    m_pShopLayer = shop;
    scene->addChild(shop, kZOrder);
    shop->shopShow();
    QVAudioUtil::getInstance()->playEffect(kOpenSound, false);
    return shop;
}

ShopLayer* ShopLayer::create() {
    auto* shop = new ShopLayer();
    if (shop->init()) {
        shop->autorelease();
        return shop;
    }
    delete shop;
    return nullptr;
}

bool ShopLayer::init() {
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    Node* root = getRootNode();
    m_pBg = NodeHelper::getInstance()->findViewByName<Node>(root, "bg");
    if (auto* scroll = findViewByName<ui::ScrollView>(root, "ScrollView_1")) {
        _scroll = scroll;
        scroll->setScrollBarEnabled(false);
        // The list's own touches come here too: BEGAN notes the starting offset, and its ENDED
        // goes no further than the button cast.
        scroll->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType phase) { onButtonClick(sender, phase); });
        m_scrollStartY = scrollY();
    }
    m_pStorePanel = findViewByName<ui::Widget>(root, "store_Panel");
    if (m_pStorePanel) {
        // It shrinks about its centre; it stays where the layout drew it.
        const Vec2 oldAnchor = m_pStorePanel->getAnchorPoint();
        const Size size = m_pStorePanel->getContentSize();
        // Changing the anchor alone would move the drawing, so the position shifts by the same
        // distance, scale included: from anchor (0, 0), size 400 x 600 and scale 0.5 it moves by
        // (100, 150).
        m_pStorePanel->setPosition(m_pStorePanel->getPosition() +
                                   Vec2((0.5f - oldAnchor.x) * size.width * m_pStorePanel->getScaleX(),
                                        (0.5f - oldAnchor.y) * size.height * m_pStorePanel->getScaleY()));
        m_pStorePanel->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_pStorePanel->setIgnoreAnchorPointForPosition(false);
    }
    updateFreeCoinBtn();
    return true;
}

float ShopLayer::scrollY() const {
    // _scroll is only ever set from a ScrollView, which makes this cast valid. Without a list the
    // offset stays 0, so the drag test in onButtonClick() lets each release through.
    auto* scroll = static_cast<ui::ScrollView*>(_scroll);
    return scroll ? scroll->getInnerContainerPosition().y : 0.f;
}

void ShopLayer::shopShow() {
    if (m_pBg) m_pBg->setOpacity(0);
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        // A one-shot step: it clears itself before starting the looping "store_standby", or the
        // end of a standby pass could call it again.
        timeline->setLastFrameCallFunc([this] {
            getActionTimeLine()->clearLastFrameCallFunc();
            getActionTimeLine()->play("store_standby", true);
        });
        timeline->play("store_in", false);
    }
    QVAnalysis::getInstance()->sendEvent("ShoppingMallID", "show");
}

void ShopLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase == ui::Widget::TouchEventType::BEGAN) {
        m_scrollStartY = scrollY();
        return;
    }
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    // Tells a tap from a drag that began on a button: from -120 to -131 is 11 and is ignored,
    // while to -130 is exactly 10 and still counts.
    if (std::fabs(m_scrollStartY - scrollY()) > kTapSlop) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (button == nullptr) return;
    const std::string& name = button->getName();
    if (name == "btn_close") {
        shopClose();
        QVAudioUtil::getInstance()->playEffect(kCloseSound, false);
    } else if (name == "btn_doublefree") {
        // The music waits for the video only when one really starts; else nothing would resume it.
        if (QVAdsManager::getInstance()->showRewardAds(kRewardPlacement)) {
            QVAudioUtil::getInstance()->pauseBackgroundMusic();
            // Lets onExit() resume the music if the store leaves before onAdsRewarded() arrives.
            _musicPaused = true;
        }
    } else if (name == "btn_get") {
        // The popup contains the pressed button, so it is removed last; nothing after that touches
        // the button or its name.
        collect();
        closeRewardPopup();
    }
}

void ShopLayer::collect() {
    if (!_rewardOwed) return;
    // Cleared before paying, so a repeated press, or an onExit() during the payment, finds nothing
    // owed and cannot pay twice.
    _rewardOwed = false;
    VirtualCurrencyLayer::payOnRunningScene(kReward);
}

void ShopLayer::closeRewardPopup() {
    if (m_pGotLayer == nullptr) return;
    Node* popup = m_pGotLayer;
    // Both fields are emptied before the node is removed, so getRewardPopup() does not hand out a
    // popup on its way out. With no popup open the method does nothing, which onExit() relies on.
    m_pGotLayer = nullptr;
    m_pGotTimeline.reset();
    popup->removeFromParent();
}

void ShopLayer::shopClose() {
    if (_closing) return;
    _closing = true;
    QVAdsManager::getInstance()->showFullScreenVideoAd(kClosePlacement);
    // Shared by both ways out below. Unregistering comes first, so a show() from then on builds a
    // new store. Callers hold a reference around it, because removeFromParent() may release the
    // last one.
    auto leave = [this] {
        if (m_pShopLayer == this) m_pShopLayer = nullptr;
        if (getParent()) removeFromParent();
    };
    // The shrink starts on the next frame, from the background's own sequence.
    Node* runner = m_pBg ? m_pBg : this;
    runner->runAction(Sequence::create(CallFunc::create([this, leave] {
                                           // Without a panel there is nothing to shrink, and the
                                           // store leaves at once.
                                           if (m_pStorePanel == nullptr) {
                                               RefPtr<ShopLayer> keep(this);
                                               leave();
                                               return;
                                           }
                                           // EaseBackIn first pulls the other way, so the panel
                                           // swells a little before it shrinks to 0 within 0.4 s.
                                           // The store leaves only after that.
                                           m_pStorePanel->runAction(Sequence::create(
                                               EaseBackIn::create(ScaleTo::create(0.4f, 0.f)),
                                               CallFunc::create([this, leave] {
                                                   // This callback belongs to an action on the store's
                                                   // own panel; the reference keeps both alive until
                                                   // leave() has returned.
                                                   RefPtr<ShopLayer> keep(this);
                                                   leave();
                                               }),
                                               nullptr));
                                       }),
                                       nullptr));
}

// The count is kept in UserDefault, beyond the life of a store: 1 after a new day or with no
// entry, 0 after a rewarded video. At 0 the service is not even asked, and the button stays hidden
// until a later call sees a new day.
void ShopLayer::updateFreeCoinBtn() {
    UserDefault* store = UserDefault::getInstance();
    if (NodeHelper::getInstance()->isNewDay()) {
        store->setIntegerForKey(kOffersLeftKey, 1);
        store->flush();
    }
    const int left = store->getIntegerForKey(kOffersLeftKey, 1);
    _offerUp = left != 0 && serviceOffers();
    if (Node* button = findViewByName<Node>(getRootNode(), "btn_doublefree")) button->setVisible(_offerUp);
}

void ShopLayer::onAdsLoaded(int type) {
    if (type != ADS_TYPE_BANNER) updateFreeCoinBtn();
}

void ShopLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    // A skipped video neither pays nor uses up the day's offer.
    if (!skipped) {
        UserDefault* store = UserDefault::getInstance();
        int left = store->getIntegerForKey(kOffersLeftKey, 1) - 1;
        // From a count of 0 the subtraction gives -1, which updateFreeCoinBtn() would take as an
        // offer, since it tests only for a value other than 0.
        if (left < 0) left = 0;
        store->setIntegerForKey(kOffersLeftKey, left);
        store->flush();
        showFreeCoinReward(kReward);
    }
    updateFreeCoinBtn();
    // Runs for skipped videos too. Clearing the flag next keeps onExit() from resuming the music a
    // second time.
    QVAudioUtil::getInstance()->resumeBackgroundMusic();
    _musicPaused = false;
}

void ShopLayer::showFreeCoinReward(int amount) {
    if (m_pGotLayer) return;
    // Set before the popup is loaded, so that collect() pays in the fallback below and onExit()
    // pays if the popup is never answered.
    _rewardOwed = true;
    Node* popup = NodeHelper::getInstance()->loadCSB(kGotLayout);
    if (popup == nullptr) {
        // No popup to collect from: the reward is paid at once.
        ENGINE_LOG(Warn, kTag, "no reward popup from \"%s\": %d fans paid at once", kGotLayout, kReward);
        collect();
        return;
    }
    m_pGotLayer = popup;
    m_pGotTimeline = NodeHelper::getInstance()->getActionTimeLine(kGotLayout, popup);
    if (editor::ActionTimeline* timeline = m_pGotTimeline.get()) {
        // The callback holds a plain pointer: m_pGotTimeline keeps the timeline until
        // closeRewardPopup(), and a counted capture would make the timeline hold itself.
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("standby", true);
        });
        timeline->play("in", false);
    }
    addChild(popup, kGotZOrder);
    auto* helper = NodeHelper::getInstance();
    helper->findViewByName<ui::Widget>(popup, "btn_get",
                                       [this](Ref* sender, ui::Widget::TouchEventType phase) { onClick(sender, phase); });
    // Only "btn_get" is connected here, so the layout's other two buttons are hidden.
    if (Node* other = helper->findViewByName<Node>(popup, "btn_get_1")) other->setVisible(false);
    if (Node* other = helper->findViewByName<Node>(popup, "btn_getfree")) other->setVisible(false);
    if (auto* box = helper->findViewByName<Node>(popup, "got_abs"))
        if (auto* quantity = helper->findViewByName<ui::Text>(box, "quantity"))
            quantity->setString("+" + std::to_string(amount));
}

void ShopLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->showBannerAds();
    // Needs the matching restoreDelegates(this) in onExit(), or the ads facade could go on calling
    // a store that is gone.
    QVAdsManager::getInstance()->takeOverDelegates(this);
}

void ShopLayer::onExit() {
    QVAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    QVAdsManager::getInstance()->restoreDelegates(this);
    // The store may go before "btn_get" (its scene replaced, the back key below it): the reward
    // the player was shown is paid now, straight to the balance, and its popup goes with it.
    if (_rewardOwed) {
        _rewardOwed = false;
        IRCManager::getInstance()->addVGC(kReward);
        ENGINE_LOG(Info, kTag, "the store left before its reward was collected: %d fans paid", kReward);
    }
    closeRewardPopup();
    if (_musicPaused) {
        _musicPaused = false;
        QVAudioUtil::getInstance()->resumeBackgroundMusic();
    }
    // Covers a store that leaves without shopClose(), for example with its scene; otherwise show()
    // would keep returning it.
    if (m_pShopLayer == this) m_pShopLayer = nullptr;
    StudioLayer::onExit();
}
