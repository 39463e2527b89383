/*
 * Builds the town map scene and runs it from arrival to the choice of a module. The init steps
 * create the armature, its touch areas and the HUD; onEnter then locks the screen, and the last
 * frame of the HUD's entrance unlocks it and starts the arrival steps. Those steps are chained
 * through callbacks, so popups follow one another instead of piling up. A tap passes from
 * moduleClick, which locks again and plays a movement, to enterModule, which unlocks and switches
 * scene or opens the store. The armature and the HUD may both be null after a failed load, and the
 * steps that use them test for that.
 */
#include "MapScene.h"

#include <cmath>

#include "AchievementReachTipLayer.h"
#include "AdsRewardUILayer.h"
#include "FortuneWheelUI.h"
#include "GameData.h"
#include "GuideLayer.h"
#include "IRCManager.h"
#include "LvManager.h"
#include "NoBannerNode.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "RankOrderLayer.h"
#include "RatingGuideLayer.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "ShopLayer.h"
#include "TodoListLayer.h"
#include "TodoManager.h"
#include "UIButtonLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/events/Touch.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Texture2D.h"

using namespace engine;

namespace {
const char* const kTag = "MapScene";

// The map's "no ad of its own": the router may still make it its every-fourth interstitial.
constexpr SceneEnter::AdsType kNoAd = ADS_TYPE_FULLSCREEN;

// Where the level popup's reward picture flies, from the screen centre.
const Vec2 kRewardOffset(15.f, 250.f);

void flush() { UserDefault::getInstance()->flush(); }

// A one-shot particle that removes itself when done.
void addBurst(const char* file, Node* parent, const Vec2& at, int zOrder) {
    // A particle file that does not load costs just the effect; the caller goes on and is not
    // told.
    ParticleSystemQuad* burst = ParticleSystemQuad::create(file);
    if (burst == nullptr) return;
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(at);
    parent->addChild(burst, zOrder, 0);
}
}  // namespace

// Row order matters: moduleClick finds its row from the tapped area's tag, so a row moved here
// needs its box moved in areaRects as well. Both lists must hold at least kAreaCount rows, because
// they are indexed without a size check.
const std::vector<MapScene::_EachModuleLayer>& MapScene::moduleTable() {
    static const std::vector<_EachModuleLayer> table = {
        {SceneEnter::DRESSUP, "dress_boutique", "sounds/voice/dress_up.mp3"},
        {SceneEnter::GUITAR, "guitar_diy", "sounds/voice/guitar_design.mp3"},
        {SceneEnter::MAKEUP, "beauty_center", "sounds/voice/make_up.mp3"},
        {SceneEnter::LIVE, "show_center", "sounds/voice/live_concert.mp3"},
        {SceneEnter::STORE, "shopping_mall", "sounds/voice/"},
        {SceneEnter::HAIR, "hair_design", "sounds/voice/hair_design.mp3"},
        {SceneEnter::ACHIEVEMENT, "glory_tower", "sounds/voice/glory_tower.mp3"},
        {SceneEnter::STAGE, "stage_design", "sounds/voice/stage design.mp3"},
    };
    return table;
}

// The first box spans x from -210 to -10 and y from -450 to -250 around the armature's origin. No
// two boxes overlap, so a point falls in at most one area; keep it so when changing a size.
const std::vector<Rect>& MapScene::areaRects() {
    static const std::vector<Rect> rects = {
        Rect(-210, -450, 200, 200), Rect(20, -450, 200, 250), Rect(-320, -240, 200, 200), Rect(-90, -190, 200, 280),
        Rect(130, -190, 200, 200),  Rect(-280, 0, 180, 200),  Rect(-85, 110, 200, 280),   Rect(120, 20, 180, 180),
    };
    return rects;
}

MapScene::MapScene() {
    // Keys are the module names that GameData reports as recently finished, values the bones from
    // which the tick starts its flight. A finished module without an entry here gets a log line
    // and no tick.
    _finishedModuleBones = {{"HairDesignScene", "hair_design_7"},
                            {"MakeUpScene", "beauty_center_7"},
                            {"DressUpScene", "dress_boutique_4"},
                            {"GuitarDiyScene", "guitar_diy_6"},
                            {"StageScene", "stage_design_5"}};
}

// Pairs with addArmatureFileInfo in initMapArmature, so the map's armature data is given up
// together with the layer.
MapScene::~MapScene() { ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureFile); }

Scene* MapScene::createScene() {
    Scene* scene = Scene::create();
    // When the layer cannot be made, the caller still gets a scene, just an empty one.
    if (MapScene* layer = create()) scene->addChild(layer);
    return scene;
}

MapScene* MapScene::create() {
    auto* layer = new MapScene();
    // The layer is handed to the autorelease pool only after init succeeds; on failure it is still
    // owned here and is deleted directly. A caller that wants to keep the result must add it to a
    // parent or retain it.
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MapScene::init() {
    if (!GuitarGameBaseLayer::initWithCSBFile("")) return false;
    // The armature comes first because the touch areas become its children. A missing armature or
    // HUD does not fail init: the map then opens with whatever could be built.
    initMapArmature();
    initEventLayer();
    initUI();
    addChild(NoBannerNode::create());
    return true;
}

void MapScene::playMovement(const std::string& name) {
    if (_mapArmature == nullptr) return;
    AnimationData* data = _mapArmature->getAnimation()->getAnimationData();
    // The movement is looked up before it is played, so a name the armature data lacks leaves the
    // current movement running and logs a warning.
    if (data == nullptr || data->getMovement(name) == nullptr) {
        ENGINE_LOG(Warn, kTag, "the map has no movement %s: not played", name.c_str());
        return;
    }
    _mapArmature->getAnimation()->play(name, -1, -1);
}

void MapScene::initMapArmature() {
    // The file has to be registered before Armature::create, which looks the armature up by its
    // name.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
    _mapArmature = Armature::create(kArmatureName);
    if (_mapArmature == nullptr) {
        ENGINE_LOG(Error, kTag, "no map armature %s in %s: the map shows no town", kArmatureName, kArmatureFile);
        return;
    }
    addToContentLayer(_mapArmature, 0, 0);
    _mapArmature->setPosition(Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f));
    playMovement(kIdleMovement);
    // The bone is tested first, so a map file without it keeps its own background and logs the
    // skipped step.
    if (mapBone(kBackgroundBone, "the background picture"))
        NodeHelper::getInstance()->changeBoneSkin(_mapArmature, kBackgroundBone, kBackgroundPicture);
    _mapArmature->getAnimation()->setMovementEventCallFunc(
        [this](Armature*, MovementEventType type, const std::string& name) {
            // The store keeps the map on screen; every other tap leaves it.
            if (type == MovementEventType::COMPLETE && name == kStoreMovement) playMovement(kIdleMovement);
        });
}

void MapScene::initEventLayer() {
    // The areas hang on the armature, so without one there is nothing to tap and no module can be
    // entered from the map.
    if (_mapArmature == nullptr) return;
    const std::vector<Rect>& rects = areaRects();
    for (int i = 0; i < kAreaCount; ++i) {
        // An alpha of 0 makes the area invisible while its size still serves for the touch test.
        LayerColor* area = LayerColor::create(Color4B(255, 160, 0, 0), rects[i].size.width, rects[i].size.height);
        area->setPosition(rects[i].origin);
        // Tags start at 1, and moduleClick takes the 1 off again: the third area has i = 2 and tag
        // 3, which leads back to row 2, the make-up module.
        area->setTag(i + 1);
        _mapArmature->addChild(area, kAreaZOrder);
        NodeHelper::getInstance()->addNodeEvent(
            area, [this](NodeHelper::_EventParams params) { moduleClick(params); }, false);
    }
}

void MapScene::initUI() {
    _hud = UIButtonLayer::create(kHudLayout, false);
    // On this return _hud stays null, which onEnterTransitionDidFinish takes as a reason to unlock
    // the map without waiting for an animation.
    if (_hud == nullptr) {
        ENGINE_LOG(Error, kTag, "no map HUD from %s", kHudLayout);
        return;
    }
    _hud->setDelegate([this](Ref* sender, ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
    _hud->playUIAction("default", false);
    addToUILayer(_hud, kHudZOrder, kHudTag);

    Node* guide = _hud->findViewByName<Node>(_hud, "guide_1");
    Node* notepad = _hud->findViewByName<Node>(_hud, "btn_notepad");
    // The turns add up to zero (-20 + 32 - 20 + 12 - 4), so the node ends each round at its
    // starting angle and does not drift. One round is 0.4 s of shaking and 2 s of rest.
    auto* wiggle = RepeatForever::create(Sequence::create(RotateBy::create(0.1f, -20.f), RotateBy::create(0.15f, 32.f),
                                                          RotateBy::create(0.1f, -20.f), RotateBy::create(0.03f, 12.f),
                                                          RotateBy::create(0.02f, -4.f), DelayTime::create(2.f)));
    Node* target = nullptr;
    // With tasks left, the guide node is shown and wiggles; once all are finished it is hidden and
    // the notepad button wiggles in its place.
    if (!TodoManager::getInstance()->isFinishedAllTask()) {
        if (guide) guide->setVisible(true);
        target = guide;
    } else {
        if (guide) guide->setVisible(false);
        target = notepad;
    }
    if (target)
        target->runAction(wiggle);
    else
        ENGINE_LOG(Warn, kTag, "the map HUD has no %s: nothing wiggles", guide ? "btn_notepad" : "guide_1");
}

void MapScene::onEnter() {
    GuitarGameBaseLayer::onEnter();
    // Held until onEntranceEnd, which must release it with the same argument. The tap lock in
    // moduleClick is a separate pair that uses nullptr.
    NodeHelper::getInstance()->lockScreen(this);
}

void MapScene::onEnterTransitionDidFinish() {
    GuitarGameBaseLayer::onEnterTransitionDidFinish();
    if (IRCManager::getInstance()->showRatingntrance() && _hud) {
        // Posted although already on the engine thread: it opens on a later tick, after the rest.
        RefPtr<UIButtonLayer> hud(_hud);
        EngineThread::post([hud] { RatingGuideLayer::showInNode(hud.get(), 0); });
    }
    if (_hud && QVAdsManager::getInstance()->isAdsVersionPack() &&
        IRCManager::getInstance()->getSwitchState("incentive_ad_2"))
        AdsRewardUILayer::showInNode(_hud);
    if (_hud)
        if (FortuneWheelUI* wheel = FortuneWheelUI::create()) _hud->addToUILayer(wheel, kWheelZOrder, 0);
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);

    editor::ActionTimeline* timeline = _hud ? _hud->getActionTimeLine() : nullptr;
    if (timeline == nullptr) {
        // Nothing would ever end the entrance: the map must not stay locked.
        ENGINE_LOG(Error, kTag, "the map HUD has no timeline: the map is unlocked at once");
        onEntranceEnd();
        return;
    }
    // Set before "btn_in" starts, because its last frame is what unlocks the map and begins the
    // arrival.
    timeline->setLastFrameCallFunc([this] { onEntranceEnd(); });
    _hud->playUIAction("btn_in", false);
}

void MapScene::onEntranceEnd() {
    if (_hud)
        if (editor::ActionTimeline* timeline = _hud->getActionTimeLine()) timeline->clearLastFrameCallFunc();
    if (QVAdsManager::getInstance()->isRewardAvailable(kRewardPlacement)) videoButtonEnter();
    // The lock goes before the arrival steps, so the guides and popups they open appear on a
    // screen that takes touches.
    NodeHelper::getInstance()->unlockScreen(this);
    defaultBandName();
    onUIEnterTrisitionFinished();
}

void MapScene::onExit() { GuitarGameBaseLayer::onExit(); }

void MapScene::moduleClick(NodeHelper::_EventParams params) {
    // Phase 0 starts a touch, 1 is a move and 2 the release; other phases are ignored. The _moved
    // flag carries over between these calls, and a new touch resets it.
    switch (params.phase) {
        case 0:
            _moved = false;
            return;
        case 1:
            if (!_moved && params.touch) {
                const Vec2 delta = params.touch->getDelta();
                // Each move is judged by itself, not by the sum: two moves of 3 points leave the
                // tap valid, while a single one of 6 points in x or y cancels it until the next
                // touch begins.
                if (std::fabs(delta.x) > kMoveTolerance || std::fabs(delta.y) > kMoveTolerance) _moved = true;
            }
            return;
        case 2:
            break;
        default:
            return;
    }
    auto* area = params.getRef<Node>();
    // A tap counts only when the finger did not drag and was lifted inside the area where it
    // began.
    if (_moved || area == nullptr || !params.isTouchEndedInSide()) return;
    const int index = area->getTag() - 1;
    if (index < 0 || index >= kAreaCount) return;
    // Blocks further taps during the entry delay, which could otherwise queue a second module.
    // enterModule releases it.
    NodeHelper::getInstance()->lockScreen(nullptr);
    const _EachModuleLayer& entry = moduleTable()[index];
    playMovement(entry.boneName);
    const int32_t id = entry.moduleId;
    // The point is copied now because the delayed call runs after this touch event is over.
    // Without a touch the burst starts from the zero point.
    const Vec2 location = params.touch ? params.touch->getLocation() : Vec2::ZERO;
    runAction(Sequence::create(DelayTime::create(kEntryDelay), CallFunc::create([this, id, location] {
                                   enterModule(id, location);
                               })));
}

void MapScene::enterModule(int32_t moduleId, const Vec2& location) {
    // The hand is taken off here because the next line cancels the timer that would have removed
    // it; without this it would stay over the map when the store opens.
    if (Node* hand = getUILayer()->seekByName(kHandName)) hand->removeFromParent();
    unscheduleAllCallbacks();
    // Comes before the store branch, because the store leaves the player on this map and a lock
    // still held would make it dead to touch.
    NodeHelper::getInstance()->unlockScreen(nullptr);
    if (moduleId == SceneEnter::STORE) {
        ShopLayer::show();
        return;
    }
    SceneEnter::getInstance()->enterScene(static_cast<SceneEnter::SceneType>(moduleId), kNoAd);
    const int r = NodeHelper::getInstance()->randomI(1, 4);
    const std::string sound = "sounds/ui/guitar_button" + std::to_string(r) + ".mp3";
    QVAudioUtil::getInstance()->playEffect(sound.c_str());
    // The tap point is turned into the content layer's own coordinates, since the burst becomes a
    // child of that layer.
    addBurst(kModuleParticle, getContentLayer(), getContentLayer()->convertToNodeSpace(location), kParticleZOrder);
}

void MapScene::uiClick(Ref* sender, ui::Widget::TouchEventType phase) {
    // A button reports several phases per press; acting on the end alone gives one action per
    // press.
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) return;
    const std::string& name = node->getName();
    if (name == "btn_notepad") {
        showTodoList();
        QVAnalysis::getInstance()->sendEvent("NotepadID", "ckick");
    } else if (name == "btn_ranking") {
        // The player asked for the panel here, so nothing has to follow its closing and the
        // callback is empty. The arrival passes false and a real next step instead.
        RankOrderLayer::showInNode(this, true, [] {});
        QVAnalysis::getInstance()->sendEvent("MyBandID", "ckick");
    } else if (name == "btn_home") {
        // Written for whoever may want it; nothing reads it.
        UserDefault::getInstance()->setBoolForKey(kMapToHomeKey, true);
        flush();
    }
}

void MapScene::showTodoList() { TodoListLayer::showInNode(this); }

bool MapScene::onBackKeyDown() {
    SceneEnter::getInstance()->enterScene(SceneEnter::HOME, kNoAd);
    return true;
}

void MapScene::onRewardAdsStateChanged() {
    if (QVAdsManager::getInstance()->isRewardAvailable(kRewardPlacement)) videoButtonEnter();
}

void MapScene::onRewardAdsPlayed(const std::string&, int code, bool skip, const std::string&, int, int) {
    if (QVAdsManager::getInstance()->isRewardAvailable(kRewardPlacement)) videoButtonEnter();
    // A skipped ad pays nothing, whatever its code.
    if ((code == SceneManager::REWARD_CODE_REWARDED || code == 5) && !skip) showVideoReward();
    // Runs for every outcome, paid or not, so the music does not stay silent after an ad.
    QVAudioUtil::getInstance()->resumeBackgroundMusic();
}

void MapScene::showVideoReward() {
    LvManager* levels = LvManager::getInstance();
    // The reward is a fifth of the fans number of the current level, with the fraction dropped:
    // 1234 gives 246.
    const int amount = levels->getFansNumberByLevel(levels->getLevel()) / 5;
    if (_fansCounter)
        _fansCounter->addVirtualCurrencyWithAction(
            amount, Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f), true);
}

void MapScene::videoButtonEnter() {}

void MapScene::videoButtonExit() {
    if (_hud) _hud->playUIAction("btn_getfree_out", false);
}

// --- arrival ---------------------------------------------------------------------------------

Bone* MapScene::mapBone(const std::string& name, const char* step) const {
    // A missing armature counts as a missing bone, so callers need just one null test before they
    // place something.
    Bone* bone = _mapArmature ? _mapArmature->getBone(name) : nullptr;
    if (bone == nullptr) ENGINE_LOG(Warn, kTag, "the map has no bone %s: %s skipped", name.c_str(), step);
    return bone;
}

Vec2 MapScene::getBoneWorldPosition(Armature* armature, const std::string& boneName) {
    Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (bone == nullptr) {
        ENGINE_LOG(Warn, kTag, "no bone %s to place by", boneName.c_str());
        return Vec2::ZERO;
    }
    // The translation part of the bone's transform is its position inside the armature, and the
    // armature then maps it to the world. With an unscaled armature at world (480, 320), a bone at
    // (40, -30) gives (520, 290). Callers here test the bone through mapBone first, so they do not
    // mistake the zero fallback for a real place.
    const AffineTransform& inArmature = bone->getNodeToArmatureAffineTransform();
    return armature->convertToWorldSpace(Vec2(inArmature.tx, inArmature.ty));
}

void MapScene::defaultBandName() {
    UserDefault* store = UserDefault::getInstance();
    // An absent key reads as kNoBandName, so a band never named and one stored under that
    // placeholder both get the default. Any other name is left alone, which makes this harmless to
    // repeat on each arrival.
    if (store->getStringForKey(kBandNameKey, kNoBandName) == kNoBandName) {
        store->setStringForKey(kBandNameKey, kDefaultBandName);
        flush();
    }
}

void MapScene::flyFinishedTick() {
    GameData* data = GameData::getInstance();
    const std::string finished = data->getRecentlyFinishedModuleName();
    if (finished.empty()) return;
    // Cleared before the checks below, so a finish whose bone or notepad is missing is used up as
    // well and does not log again on the next arrival.
    data->setRecentlyFinishedModuleName("");  // one flight per finish
    auto found = _finishedModuleBones.find(finished);
    if (found == _finishedModuleBones.end()) {
        ENGINE_LOG(Warn, kTag, "no map bone for the finished module %s: no tick", finished.c_str());
        return;
    }
    if (mapBone(found->second, "the finished module's tick") == nullptr) return;
    Node* notepad = _hud ? _hud->findViewByName<Node>(_hud, "btn_notepad") : nullptr;
    if (notepad == nullptr) {
        ENGINE_LOG(Warn, kTag, "the map HUD has no btn_notepad: no tick");
        return;
    }
    Sprite* tick = Sprite::create(kTickPicture);
    if (tick == nullptr) return;
    // The bone lies in the armature and the tick in the UI layer, so the position goes through
    // world coordinates to get from one to the other.
    tick->setPosition(getUILayer()->convertToNodeSpace(getBoneWorldPosition(_mapArmature, found->second)));
    addToUILayer(tick, kTopZOrder, 0);
    const Size size = notepad->getContentSize();
    const Vec2 target = getUILayer()->convertToNodeSpace(
        notepad->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f)));
    // The time grows with the distance, which gives the same speed from any building: 400 points
    // take 0.5 s.
    const double seconds = static_cast<double>(tick->getPosition().distance(target)) * kTickSecondsPerPoint;
    // Keeps the notepad alive until the tick lands, because the callback uses it after this method
    // has returned.
    RefPtr<Node> button(notepad);
    // The order is flight, then sound and burst on the notepad, then removal of the tick. The
    // burst belongs to the button, so it outlasts the tick.
    tick->runAction(Sequence::create(MoveTo::create(static_cast<float>(seconds), target), CallFunc::create([button] {
                                         QVAudioUtil::getInstance()->playEffect(kTickSound);
                                         const Size s = button->getContentSize();
                                         addBurst(kTickParticle, button.get(), Vec2(s.width * 0.5f, s.height * 0.5f), 0);
                                     }),
                                     RemoveSelf::create()));
}

Sprite* MapScene::guideMask(const char* picture, const char* boneName, const char* step) {
    // Null has two causes: the bone is missing, which is logged, or the picture did not load,
    // which is not. Callers then show no guide. The mask is returned without a parent, already
    // placed at the bone's world position.
    if (mapBone(boneName, step) == nullptr) return nullptr;
    Sprite* mask = Sprite::create(picture);
    if (mask) mask->setPosition(getBoneWorldPosition(_mapArmature, boneName));
    return mask;
}

void MapScene::onUIEnterTrisitionFinished() {
    flyFinishedTick();

    UserDefault* store = UserDefault::getInstance();
    // The three flags pass the guides along, one per arrival: the first shows make-up and sets the
    // dress flag, the second shows dress-up and sets the to-do flag, the third shows the notepad,
    // and from the fourth on the ranking chain runs. An absent first-enter key counts as true, so
    // a new player starts at the beginning.
    if (store->getBoolForKey(kFirstEnterKey, true)) {
        store->setBoolForKey(kFirstEnterKey, false);
        store->setBoolForKey(kGuideToDressKey, true);
        // The flags are moved on and saved before the guide is built, so a guide that is cut short
        // or cannot be shown does not come back on the next arrival.
        flush();
        if (Sprite* mask = guideMask(kMakeupMask, kMakeupMaskBone, "the make-up guide"))
            GuideLayer::showGuideWithMaskNodeWithTipConfig(this, mask, kGuideTable);
    } else if (store->getBoolForKey(kGuideToDressKey, false)) {
        store->setBoolForKey(kGuideToDressKey, false);
        store->setBoolForKey(kGuideTodoKey, true);
        flush();
        if (Sprite* mask = guideMask(kDressMask, kDressMaskBone, "the dress-up guide"))
            GuideLayer::showGuideWithMaskNodeWithTipWords(this, mask, {kDressTip});
    } else if (store->getBoolForKey(kGuideTodoKey, false)) {
        store->setBoolForKey(kGuideTodoKey, false);
        flush();
        Node* notepad = _hud ? _hud->findViewByName<Node>(_hud, "btn_notepad") : nullptr;
        if (notepad)
            GuideLayer::showGuideOnNodeWithTipWords(this, notepad, {kTodoTip});
        else
            ENGINE_LOG(Warn, kTag, "the map HUD has no btn_notepad: the to-do guide skipped");
    } else {
        // Each step receives the following one as a callback: the level popup waits for the
        // ranking panel, and the hand hint waits for both. The hint appears only when the to-do
        // list is complete.
        dealWithRankingChangeEvent([this] {
            dealWithUpgradeEvent([this] {
                if (TodoManager::getInstance()->isFinishedAllTask()) tipEnterShowCenter();
            });
        });
    }
}

void MapScene::dealWithRankingChangeEvent(const Next& next) {
    const bool shown = RankOrderLayer::showInNode(this, false, next);
    // With no panel on screen nothing would call next later, so the chain is continued here.
    if (!shown && next) next();
}

void MapScene::dealWithUpgradeEvent(const Next& next) {
    LvManager* levels = LvManager::getInstance();
    const int level = levels->getLevel();
    // Saved level 4 and current level 5 bring the popup; 5 and 5, or a saved level above the
    // current one, go straight on.
    if (levels->getSavedLevel() >= level) {
        if (next) next();
        return;
    }
    // The popup lives in this layer, so the layer outlives its callback.
    MapScene* self = this;
    AchievementReachTipLayer* popup =
        AchievementReachTipLayer::createWithDismissCallback([self, next](Texture2D* texture, const Vec2& at) {
            Sprite* reward = Sprite::createWithTexture(texture);
            // Without a picture there is no flight to wait for, so the chain continues at once
            // instead of stopping here.
            if (reward == nullptr) {
                if (next) next();
                return;
            }
            reward->setPosition(self->getContentLayer()->convertToNodeSpace(at));
            self->addToContentLayer(reward, kTopZOrder, 0);
            // The target is the screen centre moved by kRewardOffset: on a 960 by 640 screen that
            // is (495, 570), then converted for the content layer.
            const Vec2 to = self->getContentLayer()->convertToNodeSpace(
                Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f) + kRewardOffset);
            // Flight and shrinking to 0.3 run together for 0.5 s, the fade adds 0.1 s, and only
            // then does next run, so the following step does not cover the reward on its way.
            reward->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5f, to), ScaleTo::create(0.5f, 0.3f)),
                                               FadeOut::create(0.1f), CallFunc::create([next] {
                                                   if (next) next();
                                               }),
                                               RemoveSelf::create()));
        });
    if (popup == nullptr) {
        // The level stays unsynced, so the popup comes again on a later arrival.
        ENGINE_LOG(Error, kTag, "no level-reached popup: level %d shown later", level);
        if (next) next();
        return;
    }
    addToUILayer(popup, kTopZOrder, 0);
    // Done only once the popup exists; the next arrival then finds the level saved and does not
    // announce it twice.
    levels->syncUserLevel();
    QVAudioUtil::getInstance()->playEffect(kPopupSound);
}

void MapScene::tipEnterShowCenter() {
    // Tested before the layout is loaded, so the hand is not put at the zero point when its bone
    // is missing.
    if (mapBone(kHandBone, "the hand hint") == nullptr) return;
    const Vec2 at = getBoneWorldPosition(_mapArmature, kHandBone);
    Node* hand = NodeHelper::getInstance()->loadRunCSBAction(kHandLayout, "click", true, nullptr);
    if (hand == nullptr) {
        ENGINE_LOG(Warn, kTag, "no hand hint from %s", kHandLayout);
        return;
    }
    hand->setPosition(getUILayer()->convertToNodeSpace(at));
    // enterModule finds the hand by this name when a module is tapped before the timer ends.
    hand->setName(kHandName);
    addToUILayer(hand, kTopZOrder, 0);
    // The timer holds its own reference, so the hand is still a valid object when the callback
    // runs, even if it was already taken off its parent.
    RefPtr<Node> held(hand);
    scheduleOnce(
        [this, held](float) {
            held->removeFromParent();
            unschedule(kHandTimerKey);
        },
        kHandSeconds, kHandTimerKey);
}
