/*
 * Builds a tutorial overlay that dims the screen except for one highlighted shape and waits for a
 * touch there. The show functions turn a target or a tip table into a mask and words, put an
 * inverted clipping node on the parent and hang the overlay in it. Tips come first, one per tap,
 * then the hand. The panel and the hand are children of the parent, not of the clipping node, so
 * they are removed separately. A touch ending in the hole takes away the hand and runs the
 * callback once, which removes the clipping node.
 */
#include "GuideLayer.h"

#include <algorithm>
#include <cmath>

#include "CSVParse.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {
const char* const kTag = "GuideLayer";

// The target's picture as an upright sprite at the target's world centre.
Sprite* maskOf(Node* target) {
    RenderTexture* capture = NodeHelper::getInstance()->captureNodeImage(target);
    if (capture == nullptr || capture->getSprite() == nullptr) return nullptr;
    Sprite* mask = Sprite::createWithTexture(capture->getSprite()->getTexture());
    if (mask == nullptr) return nullptr;
    mask->setFlippedY(true);
    const Size size = target->getContentSize();
    mask->setPosition(target->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    return mask;
}
}  // namespace

GuideLayer::GuideLayer() = default;
GuideLayer::~GuideLayer() = default;

GuideLayer* GuideLayer::showGuideOnNodeWithTipWords(Node* parent, Node* target, const std::vector<std::string>& words) {
    Sprite* mask = target ? maskOf(target) : nullptr;
    if (mask == nullptr) {
        ENGINE_LOG(Warn, kTag, "no picture of the guide's target to highlight");
        return nullptr;
    }
    return showGuideWithMaskNodeWithTipWords(parent, mask, words);
}

GuideLayer* GuideLayer::showGuideOnNodeWithTipConfig(Node* parent, Node* target, const std::string& path) {
    Sprite* mask = target ? maskOf(target) : nullptr;
    if (mask == nullptr) {
        ENGINE_LOG(Warn, kTag, "no picture of the guide's target to highlight");
        return nullptr;
    }
    return showGuideWithMaskNodeWithTipConfig(parent, mask, path);
}

GuideLayer* GuideLayer::showGuideWithMaskNodeWithTipConfig(Node* parent, Sprite* mask, const std::string& path) {
    std::vector<std::string> words;
    if (CSVParse* table = CSVParse::create(path.c_str(), false)) {
        // Row 0 is left out, so a table of 4 rows gives 3 tips; one with a single row gives none,
        // and the hand then shows at once.
        for (uint32_t row = 1; row < table->getRows(); ++row) words.emplace_back(table->getDatas(row, "value"));
    } else {
        ENGINE_LOG(Warn, kTag, "tip table \"%s\" cannot be read: the hand shows at once", path.c_str());
    }
    return showGuideWithMaskNodeWithTipWords(parent, mask, words);
}

GuideLayer* GuideLayer::showGuideWithMaskNodeWithTipWords(Node* parent, Sprite* mask,
                                                          const std::vector<std::string>& words) {
    if (parent == nullptr || mask == nullptr) {
        ENGINE_LOG(Warn, kTag, "a guide needs a parent and a mask");
        return nullptr;
    }
    ClippingNode* clipping = ClippingNode::create(mask);
    clipping->setInverted(true);
    clipping->setAlphaThreshold(0.f);
    parent->addChild(clipping, kClippingZOrder);
    // The clipping node holds the overlay that holds this callback: the callback must not hold
    // the clipping node back, or a guide removed another way would never be freed.
    WeakPtr<ClippingNode> weak(clipping);
    GuideLayer* overlay = createWithGuideNode(parent, mask, [weak] {
        if (ClippingNode* node = weak.get())
            if (node->getParent()) node->removeFromParent();
    }, words);
    if (overlay == nullptr) {
        // The clipping node is on the parent already and would stay there empty, so it comes off
        // again.
        clipping->removeFromParent();
        return nullptr;
    }
    clipping->addChild(overlay);
    return overlay;
}

GuideLayer* GuideLayer::createWithGuideNode(Node* parent, Node* mask, const DoneCallback& callback,
                                            const std::vector<std::string>& words) {
    auto* overlay = new GuideLayer();
    if (overlay->initWithGuideNode(parent, mask, callback, words)) {
        overlay->autorelease();
        return overlay;
    }
    delete overlay;
    return nullptr;
}

bool GuideLayer::init() { return LayerColor::initWithColor(Color4B(0, 0, 0, 160)); }

bool GuideLayer::initWithGuideNode(Node* parent, Node* mask, const DoneCallback& callback,
                                   const std::vector<std::string>& words) {
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 160)) || mask == nullptr || parent == nullptr) return false;
    _words = words;
    _done = callback;
    _parent = parent;
    _mask = mask;
    // The mask draws in the clipping node's space, which is the parent's: its world rectangle is
    // its box in the parent taken through the parent's transform.
    const Rect box = mask->getBoundingBox();
    const Vec2 a = parent->convertToWorldSpace(Vec2(box.getMinX(), box.getMinY()));
    const Vec2 b = parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
    // A parent that mirrors its children swaps the corners, hence the minimum and the absolute
    // difference: x values of 300 and 100 give a rectangle from 100 with width 200.
    _holeRect = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    // The dim covers the visible screen wherever the parent lies.
    setContentSize(Director::getInstance()->getVisibleSize());
    setPosition(parent->convertToNodeSpace(Director::getInstance()->getVisibleOrigin()));

    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegin(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { touchMove(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnd(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { touchCancel(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);

    // Both ways add to _parent, and the hand is placed by _mask, so these fields have to be set by
    // now.
    if (_words.empty()) showHand();
    else loadTipPanel();
    return true;
}

void GuideLayer::loadTipPanel() {
    Node* panel = editor::LayoutReader::createNode(kPanelLayout);
    if (panel == nullptr) {
        ENGINE_LOG(Warn, kTag, "no tip panel from \"%s\": the hand shows at once", kPanelLayout);
        showHand();
        return;
    }
    _tipPanel = panel;
    panel->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(panel);
    // The panel goes beside the clipping node, not into it, so the mask cuts nothing out of it,
    // and its higher order puts it above the dim.
    _parent->addChild(panel, kTopZOrder);
    if (editor::ActionTimeline* timeline = editor::LayoutReader::createTimeline(kPanelLayout)) {
        // Kept because the panel is built during init, while "in" is played on it later, in
        // onEnterTransitionDidFinish.
        _tipTimeline = timeline;
        panel->runAction(timeline);
    }
    _skipButton = dynamic_cast<ui::Widget*>(panel->seekByName("btn_skip"));
    if (_skipButton)
        _skipButton->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType phase) {
            if (phase == ui::Widget::TouchEventType::ENDED) skip();
        });
    if (Node* hidden = panel->seekByName("skip_ScrollView")) hidden->setVisible(false);
    auto* tips = EventListenerTouchOneByOne::create();
    tips->setSwallowTouches(true);
    // A touch that starts on the skip button is refused here and left to the button's own
    // listener. Another touch is claimed and swallowed, so it does not reach the overlay below.
    tips->onTouchBegan = [this](Touch* t, Event*) { return !onSkipButton(t->getLocation()); };
    tips->onTouchEnded = [this](Touch* t, Event*) {
        if (!onSkipButton(t->getLocation())) showNextTip();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(tips, panel);
    showNextTip();
}

bool GuideLayer::onSkipButton(const Vec2& world) const {
    return _skipButton && NodeHelper::getInstance()->getNodeRect(_skipButton).containsPoint(world);
}

// _tipIndex counts the tips shown so far, so the current one is _words[_tipIndex - 1]. With 3
// words, the call from loadTipPanel shows _words[0], two taps show the others, and the third tap,
// with the index at 3, brings the hand.
void GuideLayer::showNextTip() {
    if (_tipIndex < static_cast<int>(_words.size())) {
        ++_tipIndex;
        if (auto* text = _tipPanel ? dynamic_cast<ui::Text*>(_tipPanel->seekByName("Text_1")) : nullptr) {
            text->setFontName(kTipFont);
            text->setString(_words[_tipIndex - 1]);
        }
        // Until a guide has been read through or skipped, each tip silences the running sound
        // effects; after that they play on.
        if (!UserDefault::getInstance()->getBoolForKey(kFirstGuideKey, false)) QVAudioUtil::getInstance()->stopAllEffect();
        return;
    }
    showHand();
    // A guide that goes straight to the hand does not pass here, so it leaves the flag as it was.
    UserDefault::getInstance()->setBoolForKey(kFirstGuideKey, true);
    UserDefault::getInstance()->flush();
}

void GuideLayer::showHand() {
    if (_tipPanel) {
        Node* panel = _tipPanel;
        // With _skipButton cleared, onSkipButton answers false from here on instead of measuring a
        // removed node.
        _tipPanel = nullptr;
        _skipButton = nullptr;
        _tipTimeline.reset();
        panel->removeFromParent();
    }
    Node* hand = NodeHelper::getInstance()->loadRunCSBAction(kHandLayout, "click", true, nullptr);
    if (hand == nullptr) {
        ENGINE_LOG(Warn, kTag, "no hand from \"%s\"", kHandLayout);
        return;
    }
    // The mask's position counts in the parent's space, and the hand becomes a child of the same
    // parent, so no conversion is needed.
    hand->setPosition(_mask->getPosition());
    hand->setName(kHandName);
    _parent->addChild(hand, kTopZOrder);
}

void GuideLayer::skip() {
    showHand();
    // The running effects stop before the click sound starts; the other way round the click would
    // be cut off too.
    QVAudioUtil::getInstance()->stopAllEffect();
    QVAudioUtil::getInstance()->playEffect(kSkipSound, false);
    UserDefault::getInstance()->setBoolForKey(kFirstGuideKey, true);
    UserDefault::getInstance()->flush();
}

bool GuideLayer::isSwallowing() const { return _listener && _listener->isSwallowTouches(); }

// Claims each touch, so that its end is reported here as well. For one in the hole, swallowing
// goes off before the return, because the dispatcher looks at the flag after this callback when it
// decides whether to pass the touch on.
bool GuideLayer::touchBegin(Touch* touch, Event*) {
    if (_holeRect.containsPoint(touch->getLocation())) {
        _holeTouches.insert(touch->getId());
        _listener->setSwallowTouches(false);
    }
    return true;
}

void GuideLayer::touchMove(Touch*, Event*) {}

// With touches 0 and 1 both begun in the hole, lifting 0 leaves {1} and swallowing stays off;
// lifting 1 empties the set and turns it on. Erasing a touch that began outside changes nothing in
// the set.
void GuideLayer::endHoleTouch(Touch* touch) {
    _holeTouches.erase(touch->getId());
    if (_holeTouches.empty()) _listener->setSwallowTouches(true);
}

void GuideLayer::touchEnd(Touch* touch, Event*) {
    endHoleTouch(touch);
    if (!_holeRect.containsPoint(touch->getLocation()) || !_done) return;
    // The callback takes away only the clipping node, so the hand, which hangs on the parent, is
    // found by name and removed here.
    if (Node* hand = _parent->seekByName(kHandName)) hand->removeFromParent();
    // Emptying _done before the call makes the guide finish once: a second touch that ends in the
    // hole stops at the check above.
    DoneCallback done = std::move(_done);
    _done = nullptr;
    // The callback removes the clipping node and this overlay with it: nothing of it after this.
    RefPtr<GuideLayer> keep(this);
    done();
}

void GuideLayer::touchCancel(Touch* touch, Event*) { endHoleTouch(touch); }

void GuideLayer::onEnter() { LayerColor::onEnter(); }

void GuideLayer::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    if (editor::ActionTimeline* timeline = _tipTimeline.get()) {
        // The callback clears itself before the loop starts, or the end of each "standby" round
        // would call it again.
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("standby", true);
        });
        timeline->play("in", false);
    }
}

void GuideLayer::onExit() { LayerColor::onExit(); }

void GuideLayer::onExitTransitionDidStart() { LayerColor::onExitTransitionDidStart(); }
