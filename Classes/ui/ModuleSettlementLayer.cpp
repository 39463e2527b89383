/*
 * Carries a reward popup from drawing its amount to paying it out. init fixes the amount, onEnter
 * takes over the ad callbacks and chooses the buttons, and a collect tap, the back key or a
 * finished video all lead to closeModuleSettlementLayer, which has getCoin pay and queue the
 * removal. Once _closing is set, later button taps and ad results no longer pay. The close
 * callback runs last, after the popup has left its parent.
 */
#include "ModuleSettlementLayer.h"

#include "GameData.h"
#include "IRCManager.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/ui/Text.h"

using namespace engine;

ModuleSettlementLayer* ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;

namespace {
const char* const kTag = "ModuleSettlementLayer";
ModuleSettlementLayer::OfferProbe g_offerProbe;

// A probe replaces all three service checks instead of adding to them. Without one, a single false
// answer withdraws the offer.
bool serviceOffers() {
    if (g_offerProbe) return g_offerProbe();
    return QVAdsManager::getInstance()->isRewardAvailable(ModuleSettlementLayer::kPlacement) &&
           QVAdsManager::getInstance()->isAdsVersionPack() &&
           IRCManager::getInstance()->getSwitchState(ModuleSettlementLayer::kSwitch);
}

void setShown(Node* root, const char* name, bool shown) {
    if (Node* node = root ? root->seekByName(name) : nullptr) node->setVisible(shown);
}
}  // namespace

void ModuleSettlementLayer::setOfferProbe(OfferProbe probe) { g_offerProbe = std::move(probe); }

ModuleSettlementLayer::~ModuleSettlementLayer() {
    if (m_pModuleSettlementLayer == this) m_pModuleSettlementLayer = nullptr;
}

ModuleSettlementLayer* ModuleSettlementLayer::showInNode(Node* parent, const CloseCallback& callback) {
    // An open popup wins over a new request: the parent and callback passed in are dropped and the
    // existing popup is returned. With none open, a null parent or a failed layout load gives
    // null.
    if (m_pModuleSettlementLayer == nullptr && parent != nullptr) {
        ModuleSettlementLayer* layer = create(parent, callback);
        if (layer) {
            m_pModuleSettlementLayer = layer;
            parent->addChild(layer, kZOrder);
            layer->showModuleSettlementLayer();
            QVAudioUtil::getInstance()->playEffect(kPopSound, false);
        }
    }
    QVAudioUtil::getInstance()->playEffect(kClickSound, false);
    return m_pModuleSettlementLayer;
}

ModuleSettlementLayer* ModuleSettlementLayer::create(Node* parent, const CloseCallback& callback) {
    auto* layer = new ModuleSettlementLayer();
    if (layer->init(parent, callback)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ModuleSettlementLayer::init(Node*, const CloseCallback& callback) {
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    m_closeCallback = callback;
    m_pBg = NodeHelper::getInstance()->findViewByName<Node>(getRootNode(), "bg");
    // The cast cuts off the fraction, so a draw of 7.8 becomes 7 fans. The draw happens once in
    // init; the label, the plain payout of 7 and the doubled payout of 14 all derive from this
    // stored number.
    m_coinNum = static_cast<int>(NodeHelper::getInstance()->randomF(5, 10, 2));
    if (auto* quantity = NodeHelper::getInstance()->findViewByName<ui::Text>(getRootNode(), "quantity"))
        quantity->setString("+" + std::to_string(m_coinNum));
    return true;
}

bool ModuleSettlementLayer::isOfferUp() const { return !m_bDoubled && serviceOffers(); }

void ModuleSettlementLayer::showModuleSettlementLayer() {
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        // The callback clears itself before starting the loop; left in place, it would fire again
        // at the end of "standby" and restart it.
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("standby", true);
        });
        timeline->play("in", false);
    }
}

void ModuleSettlementLayer::updateUI() {
    // The offer is read once so the three buttons agree: btn_get stands alone without an offer,
    // while btn_get_1 and btn_getfree appear together with one.
    const bool offer = isOfferUp();
    setShown(getRootNode(), "btn_get", !offer);
    setShown(getRootNode(), "btn_get_1", offer);
    setShown(getRootNode(), "btn_getfree", offer);
}

void ModuleSettlementLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED || _closing) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) return;
    const std::string& name = node->getName();
    if (name == "btn_get" || name == "btn_get_1") {
        closeModuleSettlementLayer(false);
    } else if (name == "btn_getfree") {
        QVAudioUtil::getInstance()->playEffect(kClickSound, false);
        // The music waits for the video only when one really starts; else nothing would resume it.
        if (QVAdsManager::getInstance()->showRewardAds(kPlacement)) {
            QVAudioUtil::getInstance()->pauseBackgroundMusic();
            _musicPaused = true;
        }
    }
}

void ModuleSettlementLayer::onResultNodeClicked(Ref*, ui::Widget::TouchEventType) { getCoin(true); }

void ModuleSettlementLayer::onAdsLoaded(int type) {
    if (type == ADS_TYPE_BANNER || _closing) return;
    updateUI();
    // A video ready within the first seconds shows the plain collect as well.
    unschedule(kDelayKey);
}

void ModuleSettlementLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    // A skipped video keeps the popup open with its buttons refreshed, so the plain reward can
    // still be collected. A finished one closes with the double payout. If a collect has already
    // begun, the result pays nothing more.
    if (!_closing) {
        if (skipped) {
            updateUI();
        } else {
            m_bDoubled = true;
            closeModuleSettlementLayer(true);
        }
    }
    // Reached for every outcome, closing or not. Clearing the flag keeps onExit from resuming the
    // music a second time.
    QVAudioUtil::getInstance()->resumeBackgroundMusic();
    _musicPaused = false;
}

void ModuleSettlementLayer::setButtonsEnabled(bool enabled) {
    for (const char* name : {"btn_get", "btn_get_1", "btn_getfree"})
        if (auto* widget = NodeHelper::getInstance()->findViewByName<ui::Widget>(getRootNode(), name))
            widget->setTouchEnabled(enabled);
}

void ModuleSettlementLayer::closeModuleSettlementLayer(bool doubled) {
    // One collect per popup: a second tap (or the back key) finds the buttons off.
    if (_closing) return;
    // Set before the payout, so a call that comes back in here while the fans are being paid
    // returns at once.
    _closing = true;
    setButtonsEnabled(false);
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (doubled) {
        if (timeline) timeline->play("click", false);
        if (auto* quantity = NodeHelper::getInstance()->findViewByName<ui::Text>(getRootNode(), "quantity"))
            quantity->setString("+" + std::to_string(2 * m_coinNum));
        getCoin(true);
        GameData::getInstance()->setModuleDouble(true);
    } else {
        getCoin(false);
        if (timeline) timeline->play("getit", false);
    }
}

void ModuleSettlementLayer::getCoin(bool doubled) {
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* counter = NodeHelper::getInstance()->findViewByName<VirtualCurrencyLayer>(scene, VirtualCurrencyLayer::kCommonName);
    const int n = doubled ? 2 * m_coinNum : m_coinNum;
    if (counter) {
        counter->addVirtualCurrencyWithAction(
            n, Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f), true);
        counter->updateUI();
    } else {
        // No counter to fly to: the fans go straight to the balance.
        ENGINE_LOG(Info, kTag, "no fans counter on the running scene: %d fans paid at once", n);
        IRCManager::getInstance()->addVGC(n);
    }
    Node* runner = m_pBg ? m_pBg : this;
    // Removal is deferred through an action, so the popup is not taken down inside the button or
    // ad callback that led here. The action runs on the bg node, or on the layer itself when the
    // layout has none.
    runner->runAction(Sequence::create(CallFunc::create([this] {
                                           // Held through the removal; the callback is a copy, so
                                           // it survives the popup it came from.
                                           RefPtr<ModuleSettlementLayer> keep(this);
                                           CloseCallback callback = m_closeCallback;
                                           if (getParent()) removeFromParent();
                                           // Cleared before the callback runs, so a callback that
                                           // calls showInNode gets a new popup and not this
                                           // finished one.
                                           if (m_pModuleSettlementLayer == this) m_pModuleSettlementLayer = nullptr;
                                           if (callback) callback();
                                       }),
                                       nullptr));
}

bool ModuleSettlementLayer::onBackKeyDown() {
    if (!_closing) closeModuleSettlementLayer(false);
    return true;
}

void ModuleSettlementLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->takeOverDelegates(this);
    QVAdsManager::getInstance()->showBannerAds();
    updateUI();
    // updateUI has just shown btn_get_1 beside btn_getfree, so the plain collect is hidden again
    // and comes back after three seconds. The step asks again when it fires, because by then the
    // popup may be closing or the offer withdrawn.
    if (isOfferUp()) {
        setShown(getRootNode(), "btn_get_1", false);
        scheduleOnce([this](float) { setShown(getRootNode(), "btn_get_1", !_closing && isOfferUp()); }, kDelaySeconds,
                     kDelayKey);
    }
}

void ModuleSettlementLayer::onExit() {
    QVAdsManager::getInstance()->restoreDelegates(this);
    QVAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    // Covers a popup that leaves while its video has not reported back, which would otherwise keep
    // the music paused.
    if (_musicPaused) {
        _musicPaused = false;
        QVAudioUtil::getInstance()->resumeBackgroundMusic();
    }
    if (m_pModuleSettlementLayer == this) m_pModuleSettlementLayer = nullptr;
    StudioLayer::onExit();
}
