/*
 * Runs a prize wheel over the running scene, started by a free spin, a reward video or a payment
 * in fans. startWheel() draws the sector before the animation and keeps it in _drawnIndex; when
 * the spin time is over, showRewardPopup() turns it into fans or an item. If the wheel leaves
 * first, onExit() grants the drawn prize through grantDirectly(). A PrizePopup pays its fans on
 * collection or on exit, then tells the wheel, which refreshes its button. The free spin depends
 * on a stored flag and a stored start time, which refreshTimer() checks while the countdown is
 * scheduled.
 */
#include "FortuneWheel.h"

#include <cstdio>
#include <cstdlib>

#include "CSVItem.h"
#include "CellNumber.h"
#include "IRCManager.h"
#include "ItemPrize.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "QVAudioUtil.h"
#include "RewardVideo.h"
#include "VirtualCurrencyLayer.h"
#include "Weight.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

using namespace engine;

// Does not own the wheel: the scene keeps it alive. show() sets it; onExit() and the destructor
// clear it.
FortuneWheel* FortuneWheel::s_current = nullptr;

namespace {
const char* const kTag = "FortuneWheel";
// Shared by sector draws and item picks; while it is empty, std::rand is used.
std::function<int()> g_random;

int nextRandom() { return g_random ? g_random() : std::rand(); }

// The reward popup of one spin. It pays a fans prize at the first touch of "btn_get_1"; one that
// leaves uncollected (its scene replaced, removed from below) pays as it goes.
class PrizePopup : public Node {
public:
    static PrizePopup* create(int fans, FortuneWheel* wheel) {
        auto* popup = new PrizePopup(fans, wheel);
        if (!popup->init()) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }
    void collect() {
        if (_done) return;
        // Set before the removal, because removeFromParent() leads to onExit(), which would
        // otherwise pay the same prize again.
        _done = true;
        if (_fans > 0) VirtualCurrencyLayer::payOnRunningScene(_fans);
        // The removal may drop the last reference while this method is still running.
        RefPtr<PrizePopup> keep(this);
        removeFromParent();
    }
    void onExit() override {
        Node::onExit();
        if (!_done) {
            _done = true;
            if (_fans > 0) {
                // Adds to the balance directly instead of going through the running scene, which
                // may be changing at this point.
                IRCManager::getInstance()->addVGC(_fans);
                ENGINE_LOG(Info, kTag, "the prize left uncollected: %d fans paid", _fans);
            }
        }
        // The wheel may have been freed before the popup, hence the weak pointer.
        if (FortuneWheel* wheel = _wheel.get()) wheel->prizeClosed();
        _wheel.reset();
    }

private:
    PrizePopup(int fans, FortuneWheel* wheel) : _fans(fans), _wheel(wheel) {}
    // 0 for an item prize, which was purchased before the popup opened, so there is nothing left
    // to pay.
    int _fans;
    WeakPtr<FortuneWheel> _wheel;
    bool _done = false;
};

bool freeSpinUsed() { return UserDefault::getInstance()->getBoolForKey(FortuneWheel::kFreeKey, false); }

long long nowSeconds() { return static_cast<long long>(NodeHelper::getInstance()->currentTimeMillis() / 1000); }
}  // namespace

// The weights add up to 100. By the index % 3 rule in showRewardPopup(), sectors 0 and 3 (10 + 3 =
// 13) hold the big prize, 1 and 4 (12 + 6 = 18) an item, and 2 and 5 (52 + 17 = 69) the small
// prize.
const std::vector<int>& FortuneWheel::weights() {
    static const std::vector<int> w{10, 12, 52, 3, 6, 17};
    return w;
}

void FortuneWheel::setRandomSource(std::function<int()> source) { g_random = std::move(source); }

FortuneWheel::FortuneWheel(std::function<void()> onSpin) : _onSpin(std::move(onSpin)) {}

FortuneWheel::~FortuneWheel() {
    // The test keeps an old wheel, freed late, from clearing the pointer to a newer one.
    if (s_current == this) s_current = nullptr;
}

// Returns the wheel already open, if there is one, and then ignores the new onSpin. Returns null
// without a running scene or when the layout cannot be loaded.
FortuneWheel* FortuneWheel::show(const std::function<void()>& onSpin) {
    // A second wheel would answer the same videos and draw twice.
    if (s_current) return s_current;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        ENGINE_LOG(Warn, kTag, "no running scene to open the wheel on");
        return nullptr;
    }
    auto* wheel = new FortuneWheel(onSpin);
    if (!wheel->initlize()) {
        delete wheel;
        return nullptr;
    }
    wheel->autorelease();
    s_current = wheel;
    scene->addChild(wheel, kZOrder);
    return wheel;
}

bool FortuneWheel::initlize() {
    if (!initWithCSBFile(kLayout)) return false;
    Node* root = getRootNode();
    _startButton = findViewByName<ui::Button>(root, "btn_start");
    _timeText = findViewByName<ui::Text>(root, "time");
    _hint = findViewByName<Node>(root, "hint");
    _wheel = findViewByName<Node>(root, "raffle");
    updateBtnState();
    QVAudioUtil::getInstance()->playEffect(kOpenSound, false);
    return true;
}

// Gives a relative turn: first the rest of the current circle, then 8 full turns (2880), then 60
// degrees for each sector. From a rest angle of 120 to sector 2 it is 120 + 2880 + 240 = 3240; the
// wheel ends at 3360, which is 9 full turns and 120, or 2 * 60.
float FortuneWheel::spinAngle(float restAngle, int index) {
    return (static_cast<float>(index) * 60.f + 2880.f) + (360.f - restAngle);
}

// 3725 seconds give "01:02:05". Hours are not wrapped at a day, so 90000 seconds give "25:00:00".
std::string FortuneWheel::getTimeString(long long seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

// Times are stored as decimal text. A missing key and text that does not start with a number both
// read as 0.
long long FortuneWheel::storedSeconds(const char* key) {
    const std::string text = UserDefault::getInstance()->getStringForKey(key, "0");
    int64_t value = 0;
    if (!leadingInt64(text, &value)) {
        ENGINE_LOG(Warn, kTag, "\"%s\" holds \"%s\", no time: read as 0", key, text.c_str());
        return 0;
    }
    return value;
}

// Hides both faces of the start button, then shows one: free at price 0, video, or the full price.
// onButtonClick() tests the same conditions in the same order, so the two must change together.
void FortuneWheel::updateBtnState() {
    Node* root = getRootNode();
    auto* helper = NodeHelper::getInstance();
    Node* video = helper->findViewByName<Node>(root, "getfree_start");
    Node* pay = helper->findViewByName<Node>(root, "diamond_start");
    if (video) video->setVisible(false);
    if (pay) pay->setVisible(false);
    auto* price = helper->findViewByName<ui::Text>(pay, "price");
    if (!freeSpinUsed()) {
        if (pay) pay->setVisible(true);
        if (price) price->setString("0");
    } else if (RewardVideo::isAvailable(kPlacement)) {
        if (video) video->setVisible(true);
    } else {
        if (pay) pay->setVisible(true);
        if (price) price->setString(std::to_string(kPrice));
    }
}

int FortuneWheel::draw() const { return nextRandom(); }

void FortuneWheel::startWheel() {
    if (isBusy()) {
        ENGINE_LOG(Info, kTag, "a spin is under way: no second spin");
        return;
    }
    // Paired with unlockScreen(this) in the delayed callback below, using the same owner.
    NodeHelper::getInstance()->lockScreen(this);
    if (_onSpin) _onSpin();
    // Whole degrees within one turn: a wheel left at 3360 rests at 120.
    _restAngle = _wheel ? static_cast<float>(static_cast<int>(_wheel->getRotation()) % 360) : 0.f;
    QVAudioUtil::getInstance()->playEffect(kSpinSound, false);
    int index = Weight::GetWeightIndex(weights(), [this] { return draw(); });
    if (index < 0) index = 2;  // cannot happen with these weights; the smallest prize if it did
    // From here until it is reset to -1 the prize is owed, and onExit() pays it if the wheel
    // leaves.
    _drawnIndex = index;
    ENGINE_LOG(Info, kTag, "spin to sector %d", index);
    if (_wheel)
        _wheel->runAction(EaseExponentialOut::create(RotateBy::create(kSpinSeconds, spinAngle(_restAngle, index))));
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play("start", false);
    // The delay runs on the layer and not on the wheel node, so the prize follows even when the
    // layout has no "raffle" node.
    runAction(Sequence::create(DelayTime::create(kSpinSeconds), CallFunc::create([this] {
                                   QVAudioUtil::getInstance()->playEffect(kStopSound, false);
                                   NodeHelper::getInstance()->unlockScreen(this);
                                   const int drawn = _drawnIndex;
                                   // Cleared before the prize is shown, so a later onExit() does
                                   // not grant the same spin again.
                                   _drawnIndex = -1;
                                   showRewardPopup(drawn);
                               }),
                               nullptr));
}

// The remainder by 3 picks the kind of prize: 0 the big one, 2 the small one, 1 an item. With no
// item left to win, the small prize takes its place.
void FortuneWheel::showRewardPopup(int index) {
    if (index % 3 == 0) {
        showGetAnimation(kBigPrize, nullptr);
        return;
    }
    if (index % 3 == 2) {
        showGetAnimation(kSmallPrize, nullptr);
        return;
    }
    const std::vector<CSVItem*> items = ItemPrize::candidates();
    if (items.empty()) {
        ENGINE_LOG(Info, kTag, "no item left to win: %d fans instead", kSmallPrize);
        showGetAnimation(kSmallPrize, nullptr);
        return;
    }
    // The draw is read as unsigned, so a negative number from a custom source still gives a valid
    // index: with 3 items, -1 becomes 4294967295, whose remainder is 0.
    CSVItem* item = items[static_cast<size_t>(static_cast<unsigned>(nextRandom()) % items.size())];
    Texture2D* icon = ItemPrize::icon(item);
    // Purchased before the popup is built, so the item is kept even if the popup cannot be shown.
    item->purchase();
    ENGINE_LOG(Info, kTag, "item prize %s", item->getID().c_str());
    showGetAnimation(1, icon);
}

// Uses the same sector rule as showRewardPopup() but opens no popup, since the wheel is leaving
// its scene. A change to the prizes has to be made in both places.
void FortuneWheel::grantDirectly(int index) {
    if (index % 3 == 0) {
        IRCManager::getInstance()->addVGC(kBigPrize);
    } else if (index % 3 == 2) {
        IRCManager::getInstance()->addVGC(kSmallPrize);
    } else {
        const std::vector<CSVItem*> items = ItemPrize::candidates();
        if (items.empty())
            IRCManager::getInstance()->addVGC(kSmallPrize);
        else
            items[static_cast<size_t>(static_cast<unsigned>(nextRandom()) % items.size())]->purchase();
    }
    ENGINE_LOG(Info, kTag, "the wheel left mid-spin: sector %d granted", index);
}

void FortuneWheel::showGetAnimation(int amount, Texture2D* icon) {
    // An icon marks an item prize: the amount is then only the quantity shown, not fans to pay.
    const int fans = icon ? 0 : amount;
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* helper = NodeHelper::getInstance();
    Node* layout = scene ? helper->loadCSB(kGotLayout) : nullptr;
    PrizePopup* popup = layout ? PrizePopup::create(fans, this) : nullptr;
    if (popup == nullptr) {
        ENGINE_LOG(Warn, kTag, "no reward popup from \"%s\": the prize is paid at once", kGotLayout);
        if (fans > 0) IRCManager::getInstance()->addVGC(fans);
        // With no popup there will be no prizeClosed() call, so the button is refreshed here.
        updateBtnState();
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    layout->setContentSize(visible);
    ui::Helper::doLayout(layout);
    popup->addChild(layout);
    if (icon)
        if (auto* star = helper->findViewByName<Sprite>(layout, "gift_star")) star->setTexture(icon);
    for (const char* hidden : {"btn_get", "btn_getfree"})
        if (Node* n = helper->findViewByName<Node>(layout, hidden)) n->setVisible(false);
    if (auto* quantity = helper->findViewByName<ui::Text>(layout, "quantity")) {
        char text[32];
        std::snprintf(text, sizeof text, "+ %d", amount);
        quantity->setString(text);
    }
    if (editor::ActionTimeline* timeline = helper->getActionTimeLine(kGotLayout, layout)) {
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("standby", true);
        });
        timeline->play("in", false);
    }
    if (auto* get = helper->findViewByName<ui::Widget>(layout, "btn_get_1")) {
        get->setVisible(true);
        // The popup's doubling button collects here: it takes the collect button's look and place.
        if (auto* button = dynamic_cast<ui::Button*>(get)) {
            if (Node* collect = helper->findViewByName<Node>(layout, "btn_get"))
                button->setPosition(collect->getPosition());
            button->loadTextureNormal(kCollectPicture);
            button->setTitleText("COLLECT");
        }
        // At the first touch, as the player presses; a second touch finds it collected.
        get->addTouchEventListener([popup](Ref*, ui::Widget::TouchEventType) { popup->collect(); });
    }
    // Reset by prizeClosed(), which the popup calls as it exits.
    _prizeOpen = true;
    scene->addChild(popup, kGotZOrder);
}

void FortuneWheel::prizeClosed() {
    _prizeOpen = false;
    updateBtnState();
}

// The window is open while record + kWindowSeconds has not passed, its last second included. Once
// it is over, a scheduled countdown stops itself, hides the hint and gives the free spin back; a
// call without a schedule leaves all of that undone.
void FortuneWheel::refreshTimer(float) {
    if (_hint) _hint->setVisible(true);
    const long long record = storedSeconds(kTimerKey);
    const long long now = nowSeconds();
    if (record + kWindowSeconds >= now) {
        // What is left of the window: with a record 100 seconds old, kWindowSeconds - 100.
        if (_timeText) _timeText->setString(getTimeString(record - now + kWindowSeconds));
        auto* helper = NodeHelper::getInstance();
        if (Node* price =
                helper->findViewByName<Node>(helper->findViewByName<Node>(getRootNode(), "diamond_start"), "price"))
            price->setVisible(true);
    } else if (isScheduled(kCountdownKey)) {
        if (_hint) _hint->setVisible(false);
        unschedule(kCountdownKey);
        UserDefault::getInstance()->setBoolForKey(kFreeKey, false);
        UserDefault::getInstance()->flush();
        updateBtnState();
    }
}

// Starts a new window at the current time, unless a scheduled countdown is still inside its
// window.
void FortuneWheel::updateCountDownRecord() {
    // A countdown of a live window keeps that window. One that has not yet found its window over
    // (its first tick comes 0.5 s after the entry) must not free this spin at that tick.
    if (isScheduled(kCountdownKey) && storedSeconds(kTimerKey) + kWindowSeconds >= nowSeconds()) return;
    UserDefault::getInstance()->setStringForKey(kTimerKey, std::to_string(nowSeconds()));
    UserDefault::getInstance()->flush();
    if (!isScheduled(kCountdownKey))
        schedule([this](float dt) { refreshTimer(dt); }, kCountdownInterval, kCountdownKey);
}

void FortuneWheel::dismiss() {
    // A second press while the wheel is closing does nothing; onButtonClick() also refuses new
    // spins once this is set.
    if (_closing) return;
    _closing = true;
    if (auto* close = findViewByName<ui::Widget>(getRootNode(), "btn_close")) close->setEnabled(false);
    QVAudioUtil::getInstance()->playEffect(kOpenSound, false);
    playAndRemove("out");
}

void FortuneWheel::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) return;
    const std::string& name = node->getName();
    if (name == "btn_close") {
        dismiss();
        return;
    }
    if (name != "btn_start" || isBusy() || _closing) return;
    if (!freeSpinUsed()) {
        // Saved and flushed before the spin, so leaving in the middle of it does not bring the
        // free spin back.
        UserDefault::getInstance()->setBoolForKey(kFreeKey, true);
        UserDefault::getInstance()->flush();
        updateCountDownRecord();
        // Comes after the flag and the window are stored, so the spin starts with its record
        // already in place.
        startWheel();
    } else if (RewardVideo::isAvailable(kPlacement)) {
        // Only the window is set here; the spin itself waits for onAdsRewarded().
        updateCountDownRecord();
        if (Node* pay = findViewByName<Node>(getRootNode(), "diamond_start")) pay->setVisible(true);
        // The music waits for the video only when one really starts; else nothing would resume it.
        if (RewardVideo::show(kPlacement)) {
            QVAudioUtil::getInstance()->pauseBackgroundMusic();
            _musicPaused = true;
        }
    } else if (IRCManager::getInstance()->getTotalVGC() < kPrice) {
        const Size visible = Director::getInstance()->getVisibleSize();
        const Vec2 centre =
            Director::getInstance()->getVisibleOrigin() + Vec2(visible.width * 0.5f, visible.height * 0.5f);
        NodeHelper::getInstance()->showTextTip(kTooFewFans, centre, 30.f, Vec2(0.5f, 0.5f), TextHAlignment::RIGHT,
                                               TextVAlignment::BOTTOM);
    } else {
        // The price is taken once: through the counter found on the scene or, without one,
        // directly from the balance.
        auto* counter = NodeHelper::getInstance()->findViewByName<VirtualCurrencyLayer>(
            Director::getInstance()->getRunningScene(), VirtualCurrencyLayer::kCommonName);
        if (counter)
            counter->addVirtualCurrency(-kPrice);
        else
            IRCManager::getInstance()->addVGC(-kPrice);
        startWheel();
    }
}

void FortuneWheel::onAdsLoaded(int type) {
    // Banners play no part in the start button, so only other ad types refresh it.
    if (type != ADS_TYPE_BANNER) updateBtnState();
}

void FortuneWheel::onAdsRewarded(int, std::string, int, bool skipped) {
    // Whatever asked for the video: a finished one spins, once; one arriving mid-spin is ignored.
    if (!skipped) startWheel();
    // Runs for a skipped video too, since the video's availability may have changed.
    updateBtnState();
    QVAudioUtil::getInstance()->resumeBackgroundMusic();
    // Cleared so that onExit() does not resume the music a second time.
    _musicPaused = false;
}

void FortuneWheel::onEnter() {
    StudioLayer::onEnter();
    // Registered for as long as the wheel is on stage; onExit() removes it again.
    QVAdsManager::getInstance()->addDelegate(this);
    QVAdsManager::getInstance()->showBannerAds();
    _hint = findViewByName<Node>(getRootNode(), "hint");
    // Fills in the remaining time without waiting for the first tick. It also shows the hint,
    // which is hidden again below until the countdown ticks. On a new wheel nothing is scheduled
    // yet, so a window that has ended is left for the first scheduled tick.
    refreshTimer(0.f);
    auto* close = findViewByName<ui::Widget>(getRootNode(), "btn_close");
    if (close) close->setEnabled(false);
    if (_hint) _hint->setVisible(false);
    // The close button waits for the entry; without a countdown group the wheel still closes.
    auto entered = [this] {
        if (auto* c = findViewByName<ui::Widget>(getRootNode(), "btn_close")) c->setEnabled(true);
        if (_hint && !isScheduled(kCountdownKey))
            schedule([this](float dt) { refreshTimer(dt); }, kCountdownInterval, kCountdownKey);
    };
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        timeline->setLastFrameCallFunc([this, entered] {
            getActionTimeLine()->clearLastFrameCallFunc();
            entered();
        });
        timeline->play("in", false);
    } else {
        entered();
    }
}

void FortuneWheel::onExit() {
    QVAdsManager::getInstance()->setBannerVisibility(NoBannerNode::_iBannerCount < 1);
    QVAdsManager::getInstance()->removeDelegate(this);
    // A value of 0 or more means a sector was drawn but its prize has not been handed over.
    if (_drawnIndex >= 0) {
        const int drawn = _drawnIndex;
        _drawnIndex = -1;
        grantDirectly(drawn);
    }
    // Covers a wheel that leaves after pausing the music for a video but before the answer
    // arrives.
    if (_musicPaused) {
        _musicPaused = false;
        QVAudioUtil::getInstance()->resumeBackgroundMusic();
    }
    // Cleared already on exit, so show() can open a new wheel while this one still waits to be
    // freed.
    if (s_current == this) s_current = nullptr;
    StudioLayer::onExit();
}
