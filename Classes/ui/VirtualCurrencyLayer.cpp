/*
 * Shows the fans balance that IRCManager holds and runs the brief effects around it: floating
 * amounts, flying stars, confirmations and tap hints. The balance is not kept here; writeBalance
 * reads it again at each refresh. init loads the layout and starts "star_in", and only the end of
 * that timeline fixes the star target and the ranking region. A star's action sequence holds a
 * shared PendingCredit, and a rising confirmation holds a ConfirmMark in the same way, so either
 * finishing the action or destroying it settles the account. The counters share the pending total
 * and a list of live instances, which refreshAll walks.
 */
#include "VirtualCurrencyLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "IRCManager.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "RankOrderLayer.h"
#include "RigResolution.h"
#include "ShopLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "VirtualCurrencyLayer";
// Sum over the stars whose credit is still open, whichever counter sent them. Only PendingCredit
// changes it: up in its constructor, down in credit(). The balance leaves it out: with 100 fans
// and a star of 20 in flight the balance is 100 and this is 20; after arrival they are 120 and 0.
long long g_pendingCredit = 0;
// Never destroyed: a star settled while the process ends may still look at it.
std::vector<VirtualCurrencyLayer*>& counters() {
    static auto* list = new std::vector<VirtualCurrencyLayer*>();
    return *list;
}

Scene* runningScene() { return Director::getInstance()->getRunningScene(); }
}  // namespace

// Fans owed by one flying star. The star's action sequence holds it: arrival settles it, and if
// the sequence is destroyed first (its scene replaced within the second) the destructor does.
struct VirtualCurrencyLayer::PendingCredit {
    // With credit false the ticket is never open: the pending total stays untouched, and the
    // arrival only refreshes the counter.
    PendingCredit(int amount, bool credit, VirtualCurrencyLayer* owner)
        : amount(amount), open(credit), counter(owner) {
        if (open) g_pendingCredit += amount;
    }
    // Runs when the last holder of the ticket lets go. After arrive() it finds open false and does
    // nothing. Otherwise the star went in mid-flight and its fans are added here; the counter that
    // sent it may be gone with the scene, so all live counters are rewritten rather than that one.
    ~PendingCredit() {
        if (!open) return;
        credit();
        refreshAll();
    }
    // A copy would carry its own open flag and credit the same fans a second time, so holders
    // share one ticket through shared_ptr.
    PendingCredit(const PendingCredit&) = delete;
    PendingCredit& operator=(const PendingCredit&) = delete;

    // The star arrived: credit (once) and pulse the counter that sent it, when it is still there.
    void arrive() {
        // Credit comes first, so that the balance updateUI writes already includes these fans.
        if (open) credit();
        if (VirtualCurrencyLayer* c = counter.get()) c->updateUI();
    }
    void credit() {
        // Cleared before the amounts move, so the destructor finds the ticket settled.
        open = false;
        g_pendingCredit -= amount;
        IRCManager::getInstance()->addVGC(amount);
    }

    int amount;
    bool open;
    WeakPtr<VirtualCurrencyLayer> counter;
};

// One rising confirmation: counted while it rises, uncounted once when it ends or goes with its
// scene.
struct VirtualCurrencyLayer::ConfirmMark {
    // The member pointer selects which count this mark drives, _confirmTexts or _confirmImages, so
    // one type serves both kinds.
    ConfirmMark(VirtualCurrencyLayer* owner, int VirtualCurrencyLayer::*count) : counter(owner), count(count) {
        ++(owner->*count);
    }
    ~ConfirmMark() { end(); }
    ConfirmMark(const ConfirmMark&) = delete;
    ConfirmMark& operator=(const ConfirmMark&) = delete;
    void end() {
        // end() is reached twice on a normal run, from the CallFunc and again from the destructor;
        // the flag keeps the count from dropping by two.
        if (done) return;
        done = true;
        if (VirtualCurrencyLayer* c = counter.get()) --(c->*count);
    }

    WeakPtr<VirtualCurrencyLayer> counter;
    int VirtualCurrencyLayer::*count;
    bool done = false;
};

VirtualCurrencyLayer::VirtualCurrencyLayer() { counters().push_back(this); }

VirtualCurrencyLayer::~VirtualCurrencyLayer() {
    // Leaves the list in the destructor body, before the base classes are torn down, so refreshAll
    // cannot reach a half-destroyed counter.
    std::vector<VirtualCurrencyLayer*>& list = counters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

VirtualCurrencyLayer* VirtualCurrencyLayer::create() {
    auto* layer = new VirtualCurrencyLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init failed has not been autoreleased yet, so it is deleted directly and the
    // caller gets null.
    delete layer;
    return nullptr;
}

// Above 10000 the text is the number of ten-thousands, rounded to a whole number and padded to two
// characters; the "w" node supplies the unit. 34000 gives 3.4 and so " 3", 120000 gives "12",
// while exactly 10000 is still written in full.
std::string VirtualCurrencyLayer::balanceText(int balance) {
    char text[32];
    if (showsTenThousands(balance)) std::snprintf(text, sizeof text, "%2.f", balance / 10000.0);
    else std::snprintf(text, sizeof text, "%d", balance);
    return text;
}

long long VirtualCurrencyLayer::getPendingCredit() { return g_pendingCredit; }

void VirtualCurrencyLayer::refreshAll() {
    // Walks a copy, so a change to the list during the loop cannot invalidate the iterators. It
    // calls writeBalance and not updateUI: the numbers change without a pulse.
    const std::vector<VirtualCurrencyLayer*> alive = counters();
    for (VirtualCurrencyLayer* c : alive) c->writeBalance();
}

bool VirtualCurrencyLayer::init() {
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    // payOnRunningScene finds the counter by this name; without it, rewards would be added with no
    // star.
    setName(kCommonName);
    Node* root = getRootNode();
    m_pCountText = findViewByName<ui::Text>(root, "AtlasLabel_1");
    _tenThousands = findViewByName<Node>(root, "w");
    if (_tenThousands) _tenThousands->setVisible(false);
    writeBalance();
    if (editor::ActionTimeline* timeline = getActionTimeLine()) {
        timeline->play("star_in", false);
        // The star target and ranking region depend on this callback: a layout without a timeline
        // leaves the target at (0, 0) and the rectangle empty.
        timeline->setLastFrameCallFunc([this] { onStarInEnded(); });
    }
    findViewByName<ui::Widget>(root, "star_Panel",
                               [this](Ref* sender, ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
    return true;
}

void VirtualCurrencyLayer::writeBalance() {
    // One reading serves both the text and "w", so digits and unit cannot disagree. Either node
    // may be absent from the layout.
    const int balance = IRCManager::getInstance()->getTotalVGC();
    if (m_pCountText) m_pCountText->setString(balanceText(balance));
    if (_tenThousands) _tenThousands->setVisible(showsTenThousands(balance));
}

void VirtualCurrencyLayer::playTimeline(const char* name) {
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play(name, false);
}

void VirtualCurrencyLayer::onStarInEnded() {
    // The callback must run once only. Left in place, it would fire again after a later "star" or
    // "star_in" and add a second region and listener.
    if (editor::ActionTimeline* timeline = getActionTimeLine()) timeline->clearLastFrameCallFunc();
    Node* fans = findViewByName<Node>(getRootNode(), "fans");
    if (fans == nullptr) {
        ENGINE_LOG(Warn, kTag, "\"%s\" has no node \"fans\": stars fly to the origin, no ranking region", kLayout);
        return;
    }
    const Size size = fans->getContentSize();
    // The centre of "fans" in world space, because stars are children of the scene and not of this
    // layer.
    m_starTargetPos = fans->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    // Alpha 0 keeps the region invisible; it exists to give the hit rectangle its size and the
    // listener a node to belong to.
    LayerColor* region = LayerColor::create(Color4B(255, 255, 0, 0), kRankingWidth, kRankingHeight);
    region->setPosition(Vec2::ZERO);
    fans->addChild(region);
    // Taken once: later moves of the counter do not move the region's hit rectangle.
    _rankingRect = NodeHelper::getInstance()->getNodeRect(region);
    auto* listener = EventListenerTouchOneByOne::create();
    // A touch inside the rectangle is claimed and goes no further; returning false outside it lets
    // the touch pass on to other listeners.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!_rankingRect.containsPoint(touch->getLocation())) return false;
        QVAudioUtil::getInstance()->playEffect(kTapSound, false);
        playTimeline("star");
        RankOrderLayer::showInNode(runningScene(), true, nullptr);
        return true;
    };
    region->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, region);
}

void VirtualCurrencyLayer::uiClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    // The pulse and sound answer a release on "star_Panel" only. The balance is not rewritten
    // here, and the ranking opens from the region's own listener.
    if (node == nullptr || node->getName() != "star_Panel") return;
    playTimeline("star");
    QVAudioUtil::getInstance()->playEffect(kTapSound, false);
}

void VirtualCurrencyLayer::updateUI() {
    playTimeline("star");
    writeBalance();
}

void VirtualCurrencyLayer::show() { playTimeline("star_in"); }

void VirtualCurrencyLayer::addVirtualCurrency(int n) {
    IRCManager::getInstance()->addVGC(n);
    updateUI();
}

void VirtualCurrencyLayer::addVirtualCurrencyWithAction(int n, const Vec2& pos, bool credit) {
    // Anchor (1, 0) puts the bottom right corner of the amount at pos, so the text extends to the
    // left of the star's starting point.
    showText(n, pos, Vec2(1.f, 0.f), TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    // Made before the star, so both paths settle through the same ticket: at once when no star can
    // be created, or later from the sequence. Once this method returns, the star's actions are its
    // only holders.
    auto ticket = std::make_shared<PendingCredit>(n, credit, this);
    Scene* scene = runningScene();
    Sprite* star = scene ? Sprite::create(kStarPicture) : nullptr;
    if (star == nullptr) {
        // Nothing can fly: the fans are not held back for want of a picture or a scene.
        ENGINE_LOG(Warn, kTag, "no star to fly (\"%s\"): %d credited at once", kStarPicture, n);
        ticket->arrive();
        return;
    }
    star->setScale(1.5f);
    star->setPosition(pos);
    scene->addChild(star, kStarZOrder);
    QVAudioUtil::getInstance()->playEffect(kFlySound, false);
    auto* fly = Spawn::create(MoveTo::create(0.75f, m_starTargetPos), RotateBy::create(0.75f, 360.f),
                              ScaleTo::create(0.75f, 1.f), nullptr);
    // The counter may be destroyed while the star still flies, so the later step checks a weak
    // pointer instead of using this.
    WeakPtr<VirtualCurrencyLayer> self(this);
    // Flight takes 0.75 s and the fade 0.25 s, so the ticket settles at 1 s; hide() is called at
    // 1.5 s and the star then removes itself. The target was read at launch, so a star sent before
    // "star_in" ended heads for (0, 0).
    star->runAction(Sequence::create(fly, FadeOut::create(0.25f), CallFunc::create([ticket] { ticket->arrive(); }),
                                     DelayTime::create(0.5f), CallFunc::create([self] {
                                         if (VirtualCurrencyLayer* c = self.get()) c->hide();
                                     }),
                                     RemoveSelf::create(), nullptr));
}

void VirtualCurrencyLayer::payOnRunningScene(int n) {
    auto* counter = NodeHelper::getInstance()->findViewByName<VirtualCurrencyLayer>(runningScene(), kCommonName);
    if (counter) {
        counter->addVirtualCurrencyWithAction(
            n, Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f), true);
    } else {
        IRCManager::getInstance()->addVGC(n);
    }
}

void VirtualCurrencyLayer::showText(int n, const Vec2& pos, const Vec2& anchor, TextHAlignment h, TextVAlignment v) {
    if (n < 0) QVAudioUtil::getInstance()->playEffect(kPaySound, false);
    char text[32];
    // Widened before taking the absolute value, since the lowest int has no positive counterpart
    // in int: -2147483648 prints correctly as "-2147483648".
    std::snprintf(text, sizeof text, "%s%lld", n < 1 ? "-" : "+", std::llabs(static_cast<long long>(n)));
    Scene* scene = runningScene();
    Label* label = scene ? Label::createWithTTF(text, kAmountFont, 65.f, Size::ZERO, h, v) : nullptr;
    if (label == nullptr) {
        ENGINE_LOG(Warn, kTag, "amount \"%s\" not shown (no scene or no font \"%s\")", text, kAmountFont);
        return;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(pos);
    scene->addChild(label, kPopupZOrder);
    label->runAction(
        Sequence::create(EaseOut::create(MoveBy::create(2.f, Vec2(0.f, 100.f)), 0.6f), RemoveSelf::create(), nullptr));
}

void VirtualCurrencyLayer::showConfirmTextOrGoShop(int price, const Vec2& pos, const Vec2& anchor, TextHAlignment h,
                                                   TextVAlignment v) {
    // The sign of price is ignored: -50 and 50 both cost 50. Widening first keeps the lowest int
    // from overflowing.
    const long long cost = std::llabs(static_cast<long long>(price));
    // A balance equal to the cost is enough. Here a shortage only changes the wording; no shop is
    // opened, unlike in showConfirmImageOrGoShop.
    const bool shortOfFans = IRCManager::getInstance()->getTotalVGC() < cost;
    Scene* scene = runningScene();
    Label* label =
        scene ? Label::createWithTTF(shortOfFans ? kConfirmShort : kConfirmBuy, kConfirmFont, 30.f, Size::ZERO, h, v)
              : nullptr;
    if (label == nullptr) {
        ENGINE_LOG(Warn, kTag, "confirmation not shown (no scene or no font \"%s\")", kConfirmFont);
        return;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(pos);
    scene->addChild(label, kPopupZOrder, kConfirmTextTag);
    // Created only once the label is on the scene, so an early return leaves the count alone.
    // Either wording counts, so isShowingConfirmText() does not tell them apart.
    auto mark = std::make_shared<ConfirmMark>(this, &VirtualCurrencyLayer::_confirmTexts);
    label->runAction(Sequence::create(EaseOut::create(MoveBy::create(2.f, Vec2(0.f, 150.f)), 0.6f),
                                      CallFunc::create([mark] { mark->end(); }), RemoveSelf::create(), nullptr));
}

void VirtualCurrencyLayer::showConfirmImageOrGoShop(int price, const Vec2& pos, const Vec2& anchor) {
    const long long cost = std::llabs(static_cast<long long>(price));
    // Too few fans leads to the shop and nothing else: no picture, no tap hint, and _confirmImages
    // stays as it was.
    if (IRCManager::getInstance()->getTotalVGC() < cost) {
        ShopLayer::show();
        return;
    }
    Scene* scene = runningScene();
    if (Sprite* picture = scene ? Sprite::create(kConfirmPicture) : nullptr) {
        picture->setAnchorPoint(anchor);
        picture->setPosition(pos);
        scene->addChild(picture, kPopupZOrder, kConfirmImageTag);
        auto mark = std::make_shared<ConfirmMark>(this, &VirtualCurrencyLayer::_confirmImages);
        picture->runAction(Sequence::create(EaseOut::create(MoveBy::create(2.f, Vec2(0.f, 150.f)), 0.6f),
                                            CallFunc::create([mark] { mark->end(); }), RemoveSelf::create(), nullptr));
    } else {
        ENGINE_LOG(Warn, kTag, "confirmation picture \"%s\" not shown", kConfirmPicture);
    }
    // Reached even when the picture could not be made, so the player still gets the tap hint.
    showClickTipAnimation(pos);
}

void VirtualCurrencyLayer::showClickTipAnimation(const Vec2& pos) {
    Scene* scene = runningScene();
    Node* hint = scene ? editor::LayoutReader::createNode(kClickLayout) : nullptr;
    if (hint == nullptr) {
        ENGINE_LOG(Warn, kTag, "no tap hint from \"%s\"", kClickLayout);
        return;
    }
    hint->setPosition(pos);
    scene->addChild(hint, kPopupZOrder);
    editor::ActionTimeline* timeline = editor::LayoutReader::createTimeline(kClickLayout);
    if (timeline == nullptr) {
        // Without a timeline no last frame would ever come to remove the hint, so it is taken off
        // at once.
        hint->removeFromParent();
        return;
    }
    hint->runAction(timeline);
    timeline->setLastFrameCallFunc([hint] { hint->removeFromParent(); });
    timeline->play("click", false);
}

void VirtualCurrencyLayer::onEnter() { StudioLayer::onEnter(); }

void VirtualCurrencyLayer::onExit() { StudioLayer::onExit(); }
