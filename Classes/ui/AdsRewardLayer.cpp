/*
 * Runs the free store screen: shows each row's progress, starts videos, counts the finished ones
 * and pays claims. A touch on btn_watch notes the card's name in currentItemName and starts a
 * video; onAdsRewarded later counts it for that row and for the shared day window, then updateUI
 * redraws the cards. btn_get leads to claim, which pays and resets the row. The window's start and
 * count live both in UserDefault and in members loaded by init, so a change to one has to consider
 * the other. The layer is registered for ad callbacks from onEnter to onExit.
 */
#include "AdsRewardLayer.h"

#include <cstdlib>

#include "AdsRewardDataManager.h"
#include "CSVItem.h"
#include "CellNumber.h"
#include "FortuneWheel.h"
#include "IRCManager.h"
#include "ItemPrize.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "RewardVideo.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace engine;

AdsRewardLayer* AdsRewardLayer::s_current = nullptr;

namespace {
const char* const kTag = "AdsRewardLayer";

int64_t nowSeconds() { return NodeHelper::getInstance()->currentTimeMillis() / 1000; }

// The distance is absolute, so a clock set back by more than a day ends the window too. Exactly
// 86400 seconds still belongs to it; 86401 does not.
bool overADayAway(int64_t start, int64_t now) { return std::llabs(now - start) > AdsRewardLayer::kWindowSeconds; }

AdsRewardDataManager* table() { return AdsRewardDataManager::getInstance(); }
}  // namespace

AdsRewardLayer::~AdsRewardLayer() {
    // onExit may already have let another store open, so the pointer is cleared only if it is this
    // layer's own.
    if (s_current == this) s_current = nullptr;
}

AdsRewardLayer* AdsRewardLayer::show(Node* parent) {
    // Two stores would both count every video.
    if (s_current) return s_current;
    if (parent == nullptr) parent = Director::getInstance()->getRunningScene();
    if (parent == nullptr) {
        ENGINE_LOG(Warn, kTag, "no running scene to open the free store on");
        return nullptr;
    }
    AdsRewardLayer* layer = create();
    if (layer == nullptr) return nullptr;
    s_current = layer;
    parent->addChild(layer, kZOrder);
    return layer;
}

AdsRewardLayer* AdsRewardLayer::create() {
    auto* layer = new AdsRewardLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool AdsRewardLayer::init() {
    if (!initWithCSBFile(kLayout)) return false;
    auto* store = UserDefault::getInstance();
    const std::string start = store->getStringForKey(kWindowStartKey, "0");
    ENGINE_LOG(Debug, kTag, "AdsRewardLayer::-lastTimeString------------>%s", start.c_str());
    oneDayClickAdsTime = FortuneWheel::storedSeconds(kWindowStartKey);
    clickAdsCount = store->getIntegerForKey(kCountKey, 0);
    restartWindowIfOver(nowSeconds());
    if (Node* panel = findViewByName<Node>(getRootNode(), "Panel_2")) panel->setVisible(false);
    return true;
}

void AdsRewardLayer::restartWindowIfOver(int64_t now) {
    if (!overADayAway(oneDayClickAdsTime, now)) return;
    auto* store = UserDefault::getInstance();
    store->setStringForKey(kWindowStartKey, std::to_string(now));
    store->setIntegerForKey(kCountKey, 0);
    store->flush();
    // Storage gets now but the member gets 0, which stands for no video counted yet:
    // getNextAdsTime then returns 0 even if kLastKey is recent, and onAdsRewarded finds 0 more
    // than a day away and starts the window at the first video.
    oneDayClickAdsTime = 0;
    clickAdsCount = 0;
}

int64_t AdsRewardLayer::getNextAdsTime() {
    const int64_t now = nowSeconds();
    // The limit has to be passed, not reached: the 21st video takes the count to 21 and uses the
    // window up. With a start of 1000, now at 87400 leaves 1 second and 87401 leaves 0, the moment
    // overADayAway turns true.
    if (clickAdsCount > kVideosPerWindow) {
        // Used up: the wait runs to the moment the window restarts (more than a day after its start).
        const int64_t left = oneDayClickAdsTime + kWindowSeconds + 1 - now;
        return left > 0 ? left : 0;
    }
    if (oneDayClickAdsTime == 0) return 0;
    const int64_t last = FortuneWheel::storedSeconds(kLastKey);
    // After 10 seconds the wait is 290 and after 300 it is 0. The + 1 only sends that last second
    // through this branch; the answer is 0 either way.
    if (now - last < kCoolingSeconds + 1) {
        const int64_t wait = last + kCoolingSeconds - now;
        ENGINE_LOG(Debug, kTag, "lastClickTime--------->%lld", static_cast<long long>(last));
        ENGINE_LOG(Debug, kTag, "nextTimeDistance--------->%lld", static_cast<long long>(wait));
        return wait;
    }
    ENGINE_LOG(Debug, kTag, "处理未达到当期最大次数");
    return 0;
}

// Static, so the map button can ask without an open store. It applies the restart rule to the
// stored values instead of the members, which means that asking can also write a new window.
bool AdsRewardLayer::isRewardAdsReady() {
    auto* store = UserDefault::getInstance();
    int64_t start = FortuneWheel::storedSeconds(kWindowStartKey);
    int count = store->getIntegerForKey(kCountKey, 0);
    const int64_t now = nowSeconds();
    if (overADayAway(start, now)) {
        store->setStringForKey(kWindowStartKey, std::to_string(now));
        store->setIntegerForKey(kCountKey, 0);
        store->flush();
        start = 0;
        count = 0;
    }
    if (count > kVideosPerWindow) return false;
    if (start == 0) return true;
    const int64_t last = FortuneWheel::storedSeconds(kLastKey);
    if (now - last < kCoolingSeconds + 1)
        return last + kCoolingSeconds - now < 1 && RewardVideo::isAvailable(kPlacement);
    ENGINE_LOG(Debug, kTag, "处理未达到当期最大次数");
    return true;
}

void AdsRewardLayer::updateUI() {
    // Runs before getNextAdsTime, which does not check by itself whether the window is over.
    restartWindowIfOver(nowSeconds());
    Node* cards = findViewByName<Node>(getRootNode(), "bg_1");
    const int64_t wait = getNextAdsTime();
    const bool videoReady = RewardVideo::isAvailable(kPlacement);
    auto* helper = NodeHelper::getInstance();
    for (const std::string& name : table()->getRewardItemName()) {
        Node* card = helper->findViewByName<Node>(cards, name);
        if (card == nullptr) continue;
        const int64_t target = table()->getTargetCount(name);
        const int count = table()->getItemCurrentCount(name);
        const bool earnable = table()->isEarnable(name);
        auto* get = dynamic_cast<ui::Widget*>(card->getChildByName("btn_get"));
        auto* watch = dynamic_cast<ui::Widget*>(card->getChildByName("btn_watch"));
        // A row that cannot be earned (bad target, a reference) offers neither a claim nor a video.
        const bool claimable = earnable && count >= target;
        if (get) get->setVisible(claimable);
        if (watch) {
            watch->setVisible(!claimable);
            watch->setEnabled(earnable && videoReady && wait <= 0);
        }
        if (auto* grade = helper->findViewByName<ui::Text>(card, "grade"))
            grade->setString(std::to_string(count) + "/" + std::to_string(target));
        if (auto* bar = helper->findViewByName<ui::LoadingBar>(card, "LoadingBar_1")) {
            // 3 of 4 gives 75; 5 of 4 gives 125, which is cut to 100 because the stored count has
            // no upper limit. A target of 0 skips the division.
            const double percent = target > 0 ? static_cast<double>(count) / static_cast<double>(target) * 100.0 : 0.0;
            bar->setPercent(static_cast<float>(percent > 100.0 ? 100.0 : percent));
        }
        const std::string prize = table()->getRewardProductID(name);
        if (CSVItem* item = prize.empty() ? nullptr : IRCManager::getInstance()->findCSVItem(prize))
            if (Texture2D* picture = ItemPrize::icon(item))
                if (auto* icon = helper->findViewByName<Sprite>(card, "icon")) icon->setTexture(picture);
    }
    Node* panel = findViewByName<Node>(getRootNode(), "Panel_2");
    if (wait <= 0) {
        if (panel) panel->setVisible(false);
        if (isScheduled(kCountdownKey)) unschedule(kCountdownKey);
    } else if (!isScheduled(kCountdownKey)) {
        // updateUI runs on many events, so a countdown already ticking is left alone. The panel
        // appears with the first tick, not here.
        schedule([this](float dt) { updateCountDownTime(dt); }, 1.f, kCountdownKey);
    }
}

void AdsRewardLayer::updateCountDownTime(float) {
    Node* panel = findViewByName<Node>(getRootNode(), "Panel_2");
    if (panel) panel->setVisible(true);
    const int64_t t = getNextAdsTime();
    // A t of 3725 splits into 1, 2 and 5: one full hour, then 125 seconds that hold 2 minutes,
    // with 5 seconds left.
    const int64_t hours = t / 3600, minutes = t % 3600 / 60, seconds = t % 60;
    ENGINE_LOG(Debug, kTag, "hour--------->%lld", static_cast<long long>(hours));
    ENGINE_LOG(Debug, kTag, "minute--------->%lld", static_cast<long long>(minutes));
    ENGINE_LOG(Debug, kTag, "second--------->%lld", static_cast<long long>(seconds));
    const std::pair<const char*, int64_t> parts[] = {{"time", hours}, {"minute", minutes}, {"sec", seconds}};
    for (const auto& part : parts)
        if (auto* text = findViewByName<ui::Text>(panel, part.first)) text->setString(std::to_string(part.second));
    // The sum is below 1 only when no wait is left. updateUI then hides the panel and enables the
    // watch buttons again where a video is available.
    if (hours + minutes + seconds < 1) {
        unschedule(kCountdownKey);
        updateUI();
    }
}

void AdsRewardLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* button = dynamic_cast<Node*>(sender);
    if (button == nullptr) return;
    if (button->getChildByTag(kRemovedChildTag)) button->removeChildByTag(kRemovedChildTag, true);
    const std::string& name = button->getName();
    if (name == "btn_close") {
        QVAudioUtil::getInstance()->playEffect(kCloseSound, false);
        closeAdsRewardLayer();
    } else if (name == "btn_watch") {
        QVAudioUtil::getInstance()->playEffect(kCloseSound, false);
        // The card is the button's parent and carries the row's name. It is noted before the video
        // starts, because onAdsRewarded is told no row and reads currentItemName.
        currentItemName = button->getParent() ? button->getParent()->getName() : "";
        // The music waits for the video only when one really starts; else nothing would resume it.
        if (RewardVideo::show(kPlacement)) {
            QVAudioUtil::getInstance()->pauseBackgroundMusic();
            _musicPaused = true;
        }
        // The lock is lifted after one second or by onAdsRewarded, whichever comes first, so its
        // release does not depend on a video having started.
        NodeHelper::getInstance()->lockScreen(this);
        runAction(Sequence::create(DelayTime::create(1.f),
                                   CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); }),
                                   nullptr));
    } else if (name == "btn_get") {
        if (button->getParent()) claim(button->getParent()->getName());
    }
}

void AdsRewardLayer::claim(const std::string& row) {
    // A second touch of the same release finds the row started again.
    if (!table()->isEarnable(row) || table()->getItemCurrentCount(row) < table()->getTargetCount(row)) return;
    const std::string prize = table()->getRewardProductID(row);
    // An id that is empty or not found leads to the fixed pay of 25 fans, so a claim does not need
    // a catalogue item.
    CSVItem* item = prize.empty() ? nullptr : IRCManager::getInstance()->findCSVItem(prize);
    if (item) {
        item->purchase();
        showGetAnimation(1, ItemPrize::icon(item));
    } else {
        VirtualCurrencyLayer::payOnRunningScene(kClaimFans);
        showGetAnimation(kClaimFans, nullptr);
    }
    table()->clearCurrentRewardItemData(row);
    updateUI();
}

void AdsRewardLayer::dealWithRewardAction() {
    ENGINE_LOG(Debug, kTag, "AdsRewardDataManager::getInstance()->setInRewardAdsProgress(true);");
    table()->increaseItemSuccessCount(currentItemName, 1);
    // Cleared once counted, so that one touch on btn_watch credits its row one time.
    currentItemName.clear();
    table()->setInRewardAdsProgress(true);
}

void AdsRewardLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    // Unlocking and the music come before the skipped test, because a skipped video has to give
    // both back as well.
    NodeHelper::getInstance()->unlockScreen(this);
    if (_musicPaused) {
        _musicPaused = false;
        QVAudioUtil::getInstance()->resumeBackgroundMusic();
    }
    if (skipped) return;
    if (table()->getRewardItem(currentItemName) == nullptr) {
        // A repeated callback, or a video no card asked for: nothing to count it for.
        ENGINE_LOG(Warn, kTag, "a video finished with no card waiting (\"%s\"): not counted", currentItemName.c_str());
        return;
    }
    dealWithRewardAction();
    auto* store = UserDefault::getInstance();
    const int64_t now = nowSeconds();
    // This branch opens a window with this video as its first, also after restartWindowIfOver has
    // put the member at 0.
    if (overADayAway(oneDayClickAdsTime, now)) {
        store->setStringForKey(kWindowStartKey, std::to_string(now));
        store->setIntegerForKey(kCountKey, 1);
        oneDayClickAdsTime = now;
        clickAdsCount = 1;
    } else {
        ++clickAdsCount;
        store->setIntegerForKey(kCountKey, clickAdsCount);
    }
    // Counts 2, 4 and so on up to 20 start the 300-second pause; an odd count leaves the older
    // time in place. getNextAdsTime reads it back from storage.
    if (clickAdsCount % 2 == 0) store->setStringForKey(kLastKey, std::to_string(now));
    store->flush();
    updateUI();
}

void AdsRewardLayer::onAdsLoaded(int type) {
    // Banners do not affect the cards; another type may have made btn_watch usable.
    if (type != ADS_TYPE_BANNER) updateUI();
}

void AdsRewardLayer::showGetAnimation(int quantity, Texture2D* picture) {
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* helper = NodeHelper::getInstance();
    Node* popup = scene ? helper->loadCSB(kGetLayout) : nullptr;
    if (popup == nullptr) return;
    // The popup hangs on the scene, not on this layer, so closing the store does not take it away.
    scene->addChild(popup, kGetZOrder);
    if (picture) {
        if (Node* fans = helper->findViewByName<Node>(popup, "fans")) fans->setVisible(false);
        if (auto* icon = helper->findViewByName<Sprite>(popup, "dress_icon")) icon->setTexture(picture);
    } else if (Node* icon = helper->findViewByName<Node>(popup, "dress_icon")) {
        icon->setVisible(false);
    }
    if (auto* text = helper->findViewByName<ui::Text>(popup, "quantity")) text->setString(std::to_string(quantity));
    editor::ActionTimeline* timeline = helper->getActionTimeLine(kGetLayout, popup);
    if (timeline == nullptr) {
        popup->runAction(Sequence::create(DelayTime::create(1.f), RemoveSelf::create(), nullptr));
        return;
    }
    timeline->setLastFrameCallFunc([popup, timeline] {
        timeline->clearLastFrameCallFunc();
        popup->runAction(RemoveSelf::create());
    });
    timeline->play("in", false);
}

void AdsRewardLayer::closeAdsRewardLayer() {
    // The close button and the back key both lead here; the flag keeps a second call from asking
    // for another ad and playing "out" again.
    if (_closing) return;
    _closing = true;
    QVAdsManager::getInstance()->showFullScreenVideoAd(kClosePlacement);
    playAndRemove("out");
}

bool AdsRewardLayer::onBackKeyDown() {
    closeAdsRewardLayer();
    return true;
}

std::string AdsRewardLayer::getWidgetData(Node*) { return ""; }

void AdsRewardLayer::onEnter() {
    StudioLayer::onEnter();
    QVAdsManager::getInstance()->addDelegate(this);
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play("in", false);
    QVAudioUtil::getInstance()->playEffect(kOpenSound, false);
    updateUI();
    addChild(NoBannerNode::create());
}

void AdsRewardLayer::onExit() {
    QVAdsManager::getInstance()->removeDelegate(this);
    unschedule(kCountdownKey);
    // The store may leave before its video has reported back; with the delegate removed,
    // onAdsRewarded can no longer be relied on to resume the music.
    if (_musicPaused) {
        _musicPaused = false;
        QVAudioUtil::getInstance()->resumeBackgroundMusic();
    }
    if (s_current == this) s_current = nullptr;
    StudioLayer::onExit();
}
