/*
 * Shows a prompt whose reward depends on an answer from outside the engine thread. showInNode
 * decides whether to offer it, and a tap on btn_reputation opens the market page with a callback.
 * That callback goes through postReward to payReward on the engine thread, which pays, turns the
 * stored flag off and closes the prompt. Closing by button pays nothing and blocks further prompts
 * through a flag held in memory.
 */
#include "RatingGuideLayer.h"

#include "IRCManager.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "QVSystemFunction.h"
#include "RigResolution.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/platform/UserDefault.h"

using namespace engine;

namespace {
const char* const kTag = "RatingGuideLayer";
bool g_closedThisRun = false;
}  // namespace

bool RatingGuideLayer::isClosedThisRun() { return g_closedThisRun; }
void RatingGuideLayer::resetClosedThisRun() { g_closedThisRun = false; }

RatingGuideLayer* RatingGuideLayer::showInNode(Node* parent, int unused) {
    // A missing key reads as true, so a player with nothing stored is offered the prompt.
    if (!UserDefault::getInstance()->getBoolForKey(kRatedKey, true) || g_closedThisRun) return nullptr;
    if (parent == nullptr) {
        ENGINE_LOG(Warn, kTag, "no parent to show the rate-us prompt in");
        return nullptr;
    }
    RatingGuideLayer* prompt = create(parent, unused);
    if (prompt == nullptr) return nullptr;
    parent->addChild(prompt, kZOrder);
    prompt->showRatingGuideLayer();
    QVAudioUtil::getInstance()->playEffect(kPopSound, false);
    return prompt;
}

RatingGuideLayer* RatingGuideLayer::create(Node* parent, int unused) {
    auto* prompt = new RatingGuideLayer();
    if (prompt->init(parent, unused)) {
        prompt->autorelease();
        return prompt;
    }
    delete prompt;
    return nullptr;
}

bool RatingGuideLayer::init(Node*, int) {
    if (!StudioLayer::initWithCSBFile(kLayout)) return false;
    // The weak pointer sits behind a shared_ptr so the handle can be copied on another thread:
    // copying touches the atomic count, not the weak pointer itself.
    _handle = std::make_shared<const WeakPtr<RatingGuideLayer>>(this);
    return true;
}

void RatingGuideLayer::showRatingGuideLayer() {
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (timeline == nullptr) return;
    timeline->setLastFrameCallFunc([timeline] { timeline->clearLastFrameCallFunc(); });
    timeline->play("in", false);
}

void RatingGuideLayer::removeRatingBag() {
    // Closing by button and a late reward can both ask for removal; the second request must not
    // restart the "out" animation.
    if (_leaving) return;
    _leaving = true;
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (timeline == nullptr) {
        removeFromParent();
        return;
    }
    timeline->setLastFrameCallFunc([this] {
        // Holds the prompt through its own removal, which may drop the last other reference.
        RefPtr<RatingGuideLayer> keep(this);
        getActionTimeLine()->clearLastFrameCallFunc();
        removeFromParent();
    });
    timeline->play("out", false);
}

void RatingGuideLayer::postReward(const Handle& handle) {
    EngineThread::post([handle] {
        if (RatingGuideLayer* prompt = handle ? handle->get() : nullptr) prompt->payReward();
        else ENGINE_LOG(Info, kTag, "a rating result for a prompt that has gone: nothing paid");
    });
}

void RatingGuideLayer::showRatingReward() { postReward(_handle); }

void RatingGuideLayer::payReward() {
    UserDefault* store = UserDefault::getInstance();
    // If two results are queued, the first pays 500 and sets the flag to false, and the second
    // stops here. Both run on the engine thread, so they cannot overlap.
    if (!store->getBoolForKey(kRatedKey, true)) {
        ENGINE_LOG(Info, kTag, "the rating was paid already: nothing more");
        return;
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* counter = NodeHelper::getInstance()->findViewByName<VirtualCurrencyLayer>(scene, VirtualCurrencyLayer::kCommonName);
    if (counter) {
        counter->addVirtualCurrencyWithAction(
            kReward, Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f), true);
    } else {
        IRCManager::getInstance()->addVGC(kReward);
    }
    store->setBoolForKey(kRatedKey, false);
    store->flush();
    removeRatingBag();
}

void RatingGuideLayer::onEnter() { StudioLayer::onEnter(); }

void RatingGuideLayer::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    // A sender that is not a node gives an empty name, which matches neither button.
    const std::string name = node ? node->getName() : "";
    if (name == "btn_close") {
        g_closedThisRun = true;
        removeRatingBag();
    } else if (name == "btn_reputation") {
        // The answer comes from the host, perhaps after this prompt has gone: it holds the prompt
        // only through the handle.
        Handle handle = _handle;
        // The prompt stays open after this tap; payReward removes it if a result arrives.
        QVSystemFunction().go2MarketDetail([handle] { postReward(handle); });
    }
}
