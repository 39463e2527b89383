#include "LiveScene.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

Scene* LiveScene::createScene() {
    Scene* scene = Scene::create();
    if (LiveScene* layer = create()) scene->addChild(layer);
    return scene;
}

LiveScene* LiveScene::create() {
    auto* layer = new LiveScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LiveScene::LiveScene() = default;
LiveScene::~LiveScene() = default;

bool LiveScene::init() { return initWithCSBFile(kLayout); }

void LiveScene::initLiveSpine() {}
void LiveScene::initLiveRig() {}
void LiveScene::initDressSpine() {}
void LiveScene::initStageElement() {}
void LiveScene::initSpineEventLayer() {}
void LiveScene::initUi() {}
void LiveScene::layerClick() {}

void LiveScene::uiClick(Ref*, ui::Widget::TouchEventType) {}
void LiveScene::onButtonClick(Ref*, ui::Widget::TouchEventType) {}
void LiveScene::changeLight() {}
void LiveScene::changeMusic() {}
void LiveScene::changeParticle() {}

void LiveScene::showCountDown() {}
void LiveScene::beginTimeAnimation() {}
void LiveScene::updateTimeLabel() {}

bool LiveScene::onBackKeyDown() { return true; }
void LiveScene::onEnter() { GuitarGameBaseLayer::onEnter(); }
void LiveScene::onExit() { GuitarGameBaseLayer::onExit(); }
void LiveScene::onEnterTransitionDidFinish() { GuitarGameBaseLayer::onEnterTransitionDidFinish(); }

int32_t LiveScene::phraseIndex(int32_t tick, size_t phraseCount) {
    if (phraseCount == 0) return -1;
    const int32_t last = static_cast<int32_t>(phraseCount) - 1;
    const int32_t i = (tick < 0 ? 0 : tick) / kTicksPerPhrase;
    return i > last ? last : i;
}

void LiveScene::startShow() {}
void LiveScene::endShow() {}
void LiveScene::playAreaAnimation(const std::string&) {}

// Statistics panel

#include <algorithm>
#include <cstdio>

#include "GameData.h"
#include "IRCManager.h"
#include "LvManager.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "TodoManager.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

// The panel's rows, in order; the sixth row is the player's level.
const char* const kStatisticsModules[] = {"HairDesignScene", "MakeUpScene", "DressUpScene", "GuitarDiyScene",
                                          "StageScene"};
constexpr int kStarCount = 5;
constexpr int kFansPerUse = 10;
constexpr int kPraiseStars = 3;
const char* const kPraisePicture = "res/assets_ld/live/statistics/Perfect.png";
const char* const kLevelIcon = "res/assets_ld/live/statistics/module6_%d.png";
const char* const kPanelParticle = "particle/pop_up.plist";
const char* const kPanelSound = "sounds/ui/pop_up_window.mp3";
const char* const kScoreSound = "sounds/ui/show_score.mp3";
const char* const kOkSound = "sounds/ui/bt_common.mp3";

std::string numbered(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

void setNumber(ui::Text* text, int64_t value) {
    if (text) text->setString(std::to_string(value));
}

// A row's bar and text; a row the layout lacks is left out.
void fillRow(Node* panel, int row, float percent, int64_t fans) {
    Node* node = NodeHelper::getInstance()->findViewByName<Node>(panel, numbered("module_%d", row));
    if (!node) return;
    if (auto* bar = NodeHelper::getInstance()->findViewByName<ui::LoadingBar>(node, "fans_LoadingBar"))
        bar->setPercent(percent);
    setNumber(NodeHelper::getInstance()->findViewByName<ui::Text>(node, "fans"), fans);
}

}  // namespace

void LiveScene::showWellDone() {
    // The show ends once, whichever way it ends first: no second count, panel or payment.
    if (_wellDoneShown) return;
    _wellDoneShown = true;

    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(kLiveNumberKey, store->getIntegerForKey(kLiveNumberKey, 0) + 1);
    store->flush();
    // Past five finished tasks the panel still has five stars and an entrance for them.
    const int32_t stars = std::clamp<int32_t>(TodoManager::getInstance()->getFinishedTaskNumber(), 1, kStarCount);

    NodeHelper* helper = NodeHelper::getInstance();
    _statisticsPanel = helper->loadCSB(kStatisticsLayout, "");
    if (_statisticsPanel) {
        _statisticsPanel->setContentSize(Director::getInstance()->getVisibleSize());
        ui::Helper::doLayout(_statisticsPanel);
        _statisticsTimeline = helper->getActionTimeLine(kStatisticsLayout, _statisticsPanel);
        if (stars > kPraiseStars)
            if (auto* praise = helper->findViewByName<Sprite>(_statisticsPanel, "praise")) praise->setTexture(kPraisePicture);
        helper->findViewByName<ui::Button>(_statisticsPanel, "btn_ok",
                                           [this](Ref* sender, ui::Widget::TouchEventType phase) {
                                               onWellDoneBtnClicked(sender, phase);
                                           });
        for (int n = kStarCount; n > stars; --n)
            if (Node* star = helper->findViewByName<Node>(_statisticsPanel, numbered("star_%d", n))) star->setVisible(false);
    } else {
        ENGINE_LOGE("LiveScene: no statistics panel in %s; the show is counted and paid all the same",
                    kStatisticsLayout);
    }

    updateModuleUI();

    if (_statisticsTimeline) {
        editor::ActionTimeline* timeline = _statisticsTimeline.get();
        timeline->setLastFrameCallFunc([timeline] {
            timeline->play("standby", true);
            timeline->clearLastFrameCallFunc();
        });
        timeline->play(numbered("in_%d", stars), false);
    }
    if (_statisticsPanel) addToUILayer(_statisticsPanel, kPanelZOrder, 0);
    if (ParticleSystemQuad* particle = ParticleSystemQuad::create(kPanelParticle)) {
        particle->setAutoRemoveOnFinish(true);
        addToUILayer(particle, 0, 0);
    }
    QVAudioUtil::getInstance()->playEffect(kPanelSound, false);

    // The next cycle of play starts here, whatever the player does next.
    TodoManager::getInstance()->resetTodoList();
    GameData::getInstance()->toolUseCounts.clear();
    GameData::getInstance()->moduleProgress.clear();

    // Without a panel there is no OK to press: the way out is taken at once.
    if (!_statisticsPanel) SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
}

void LiveScene::updateModuleUI() {
    const GameData* data = GameData::getInstance();
    int64_t total = 0;
    int row = 1;
    for (const char* module : kStatisticsModules) {
        const auto ratio = data->moduleProgress.find(module);
        const auto count = data->toolUseCounts.find(module);
        const float progress = ratio == data->moduleProgress.end() ? 0.f : ratio->second;
        const int64_t fans = int64_t{count == data->toolUseCounts.end() ? 0 : count->second} * kFansPerUse;
        // Truncated: a sixth is 16; past 1 the bar shows full.
        fillRow(_statisticsPanel, row++, static_cast<float>(static_cast<int64_t>(progress * 100.f)), fans);
        total += fans;
    }

    LvManager* levels = LvManager::getInstance();
    const int32_t level = levels->getLevel();
    const int32_t levelFans = levels->getFansNumberByLevel(level);  // draws its random part once
    fillRow(_statisticsPanel, row, 100.f, levelFans);
    NodeHelper* helper = NodeHelper::getInstance();
    if (auto* icon = helper->findViewByName<Sprite>(_statisticsPanel, "module6_icon"))
        icon->setTexture(numbered(kLevelIcon, level));
    if (level < 1)
        if (Node* bg = helper->findViewByName<Node>(_statisticsPanel, "module6_bg")) bg->setVisible(false);
    setNumber(helper->findViewByName<ui::Text>(_statisticsPanel, "fans_q"), total + levelFans);

    // Only the level's fans are paid; the module rows were paid during play.
    const Vec2 centre(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f);
    if (_fansCounter) {
        _fansCounter->addVirtualCurrencyWithAction(levelFans, centre, true);
    } else {
        ENGINE_LOGE("LiveScene: no fans counter, %d level fans credited without the star", levelFans);
        IRCManager::getInstance()->addVGC(levelFans);
    }
    QVAudioUtil::getInstance()->playEffect(kScoreSound, false);

    setNumber(helper->findViewByName<ui::Text>(_statisticsPanel, "concert_q"),
              UserDefault::getInstance()->getIntegerForKey(kLiveNumberKey, 0));
}

void LiveScene::onWellDoneBtnClicked(Ref*, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    if (_statisticsPanel) {
        _statisticsPanel->removeFromParent();
        _statisticsPanel = nullptr;
    }
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
    QVAudioUtil::getInstance()->playEffect(kOkSound, false);
}
