/*
 * Assembles the tower in three steps and then reacts to taps and lifecycle calls. init creates the
 * scroll view, hangs the background picture in it and gives the picture the buildings, headlines
 * and boards as children, so that they scroll with it and share its coordinates. Child tags carry
 * the storey number from the loop to addInfoBoard and let the tap handler find the halo again. The
 * HUD sits on the separate UI layer and sends its touches to uiClick, which shares leaveToMap with
 * the back key.
 */
#include "AchievementScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "CommonUILayer.h"
#include "LvManager.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "RigResolution.h"
#include "SceneEnter.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "AchievementScene";

// Building and headline places of storeys 1 .. 6, in the background's space.
const Vec2 kBuildings[AchievementScene::kStoreyCount] = {{366.5f, 635.5f}, {583.f, 376.f},  {1241.f, 632.f},
                                                         {983.f, 438.f},   {607.5f, 730.f}, {965.5f, 837.5f}};
const Vec2 kHeadlines[AchievementScene::kStoreyCount] = {{366.5f, 536.f}, {596.5f, 267.f}, {1234.5f, 536.f},
                                                         {978.5f, 267.f}, {619.5f, 576.f}, {911.5f, 654.f}};

// The picture of storey n from a name with one "%d".
std::string storeyPicture(const char* pattern, int storey) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, storey);
    return name;
}

// Taking the table as a reference to an array of exactly kStoreyCount entries makes a table of
// another size fail to compile, and the bounds check relies on that. Storey 1 reads entry 0 and
// storey 6 entry 5.
const Vec2& storeyPlace(const Vec2 (&table)[AchievementScene::kStoreyCount], int storey, const char* what) {
    if (storey < 1 || storey > AchievementScene::kStoreyCount) {
        ENGINE_LOG(Error, kTag, "no %s place for storey %d: the origin instead", what, storey);
        return Vec2::ZERO;
    }
    return table[storey - 1];
}
}  // namespace

Vec2 AchievementScene::buildingPosition(int storey) { return storeyPlace(kBuildings, storey, "building"); }

Vec2 AchievementScene::headlinePosition(int storey) { return storeyPlace(kHeadlines, storey, "headline"); }

// A table of 8 levels gives 6, one of 4 gives 4 and a negative count gives 0, so the loop in
// initContent stays inside the place tables.
int AchievementScene::storeyCount(int32_t maxLevel) { return std::clamp<int32_t>(maxLevel, 0, kStoreyCount); }

float AchievementScene::barPercent(int32_t fans, int32_t needed) {
    if (needed <= 0) return 100.f;
    // Dividing as double keeps the fraction that integers would drop: 150 fans of 200 give 75,
    // where 150 / 200 in integers would be 0.
    return static_cast<float>(static_cast<double>(fans) / static_cast<double>(needed) * 100.0);
}

Scene* AchievementScene::createScene() {
    Scene* scene = Scene::create();
    if (AchievementScene* layer = create()) scene->addChild(layer);
    return scene;
}

AchievementScene* AchievementScene::create() {
    auto* layer = new AchievementScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

AchievementScene::~AchievementScene() = default;

bool AchievementScene::init() {
    // A missing light layout is logged by the base and the tower is built without its lights.
    if (!GuitarGameBaseLayer::initWithCSBFile(kLayoutFile)) return false;
    // The order matters, as initContent adds its picture to the scroll view made here. A missing
    // picture or HUD leaves a null member and a log line, so init still succeeds and later code
    // checks those members before use.
    initScrollView();
    initContent();
    initUI();
    return true;
}

void AchievementScene::initScrollView() {
    const Size& screen = rigFramework::SCREEN_SIZE;
    _scrollView = ui::ScrollView::create();
    _scrollView->setContentSize(screen);
    // A provisional width of two screens; it lasts only if the background picture is missing,
    // since initContent otherwise replaces it with the picture's width.
    _scrollView->setInnerContainerSize(Size(screen.width * 2.f, screen.height));
    _scrollView->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    _scrollView->setScrollBarEnabled(false);
    _scrollView->setBounceEnabled(false);
    _scrollView->setIgnoreAnchorPointForPosition(false);
    _scrollView->setAnchorPoint(Vec2::ZERO);
    _scrollView->setPosition(rigFramework::CFVec2(0.f, 0.f, false, false));
    addToContentLayer(_scrollView, 0, 0);
}

void AchievementScene::initContent() {
    _towerBackground = Sprite::create(kBackground);
    if (_towerBackground == nullptr) {
        ENGINE_LOG(Error, kTag, "no tower picture %s: the tower shows no storeys", kBackground);
        return;
    }
    _towerBackground->setAnchorPoint(Vec2::ZERO);
    _towerBackground->setPosition(Vec2::ZERO);
    _scrollView->addChild(_towerBackground);
    // The tower scrolls exactly across its picture.
    _scrollView->setInnerContainerSize(
        Size(_towerBackground->getContentSize().width, rigFramework::SCREEN_SIZE.height));

    LvManager* levels = LvManager::getInstance();
    const int32_t maxLevel = levels->getMaxLevel();
    const int storeys = storeyCount(maxLevel);
    if (maxLevel > kStoreyCount)
        ENGINE_LOG(Warn, kTag, "the level table has %d levels: the tower shows the first %d", maxLevel, kStoreyCount);
    else if (storeys == 0)
        ENGINE_LOG(Warn, kTag, "the level table has no levels: the tower shows no storeys");
    const int32_t level = levels->getLevel();
    for (int i = 0; i < storeys; ++i) {
        const int n = i + 1;
        // At level 3, storeys 1 to 3 are reached and 4 to 6 locked; this one flag picks both the
        // building and the headline picture.
        const bool reached = level >= n;
        Node* building = nullptr;
        if (reached) {
            ui::ImageView* image =
                ui::ImageView::create(storeyPicture(kReachedBuilding, n), ui::Widget::TextureResType::LOCAL);
            if (image) {
                // Only this branch listens for touches; a locked storey is a plain sprite, so
                // tapping it brings no halo.
                image->setTouchEnabled(true);
                image->addTouchEventListener(
                    [this](Ref* sender, ui::Widget::TouchEventType type) { trophyEventCallback(sender, type); });
            }
            building = image;
        } else {
            building = Sprite::create(storeyPicture(kLockedBuilding, n));
        }
        if (building) {
            building->setPosition(buildingPosition(n));
            _towerBackground->addChild(building, kBuildingZOrder, kBuildingTag + i);
        } else {
            ENGINE_LOG(Error, kTag, "storey %d has no building picture: shown without it", n);
        }
        const std::string headlinePicture = storeyPicture(reached ? kReachedHeadline : kLockedHeadline, n);
        Sprite* headline = Sprite::create(headlinePicture);
        if (headline == nullptr) {
            // The board still needs its storey's place and level: an empty node carries them.
            ENGINE_LOG(Error, kTag, "storey %d has no headline %s: shown without it", n, headlinePicture.c_str());
            headline = Sprite::create();
        }
        headline->setPosition(headlinePosition(n));
        _towerBackground->addChild(headline, kHeadlineZOrder, kHeadlineTag + i);
        addInfoBoard(headline);
    }
}

void AchievementScene::addInfoBoard(Node* headline) {
    if (headline == nullptr || _towerBackground == nullptr) return;
    // Undoes the tag that initContent sets just before this call: the third storey has index 2 and
    // tag 102, and 102 - 99 = 3. A node with any other tag would give a level that is not its
    // storey.
    const int32_t level = headline->getTag() - (kHeadlineTag - 1);
    Node* board = editor::LayoutReader::createNode(kBoardLayout);
    if (board == nullptr) {
        ENGINE_LOG(Error, kTag, "no board layout %s: storey %d shows no board", kBoardLayout, level);
        return;
    }
    auto* fansText = findViewByName<ui::Text>(board, kFansText);
    auto* neededText = findViewByName<ui::Text>(board, kNeededText);
    auto* bar = findViewByName<ui::LoadingBar>(board, kBar);
    Node* panel = findViewByName<Node>(board, kBoardPanel);
    // Picks the first absent node in this order for the log. The check comes before the board is
    // attached, so a board with missing parts never reaches the tower.
    const char* missing = !fansText     ? kFansText
                          : !neededText ? kNeededText
                          : !bar        ? kBar
                          : !panel      ? kBoardPanel
                                        : nullptr;
    if (missing) {
        ENGINE_LOG(Error, kTag, "the board layout %s has no %s: storey %d shows no board", kBoardLayout, missing,
                   level);
        return;
    }
    // doLayout arranges the children from the board's size, so the size has to be set first.
    board->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(board);
    _towerBackground->addChild(board, kBoardZOrder);

    LvManager* levels = LvManager::getInstance();
    const int32_t fans = levels->getCurrentFansNumber();
    const int32_t needed = levels->getUpgradeFansNumber(level);
    fansText->setString(std::to_string(fans));
    neededText->setString(std::to_string(needed));
    // Each board sets the same fans figure against its own threshold: with 500 fans, a threshold
    // of 400 gives 125 and one of 1000 gives 50.
    bar->setPercent(barPercent(fans, needed));
    // With the anchor at its top middle, the panel hangs down from the headline's position. This
    // follows doLayout, which could otherwise move the panel again.
    panel->setAnchorPoint(Vec2(0.5f, 1.f));
    panel->setPosition(headline->getPosition());
}

void AchievementScene::trophyEventCallback(Ref* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || _towerBackground == nullptr) return;
    auto* building = dynamic_cast<Node*>(sender);
    if (building == nullptr) return;
    // The halo is looked up by its tag, so it is created on the first tap and merely moved by
    // later ones.
    Node* halo = _towerBackground->getChildByTag(kHaloTag);
    if (halo == nullptr) {
        Sprite* light = Sprite::create(kHaloPicture);
        if (light == nullptr) {
            ENGINE_LOG(Error, kTag, "no halo picture %s: the tapped building shows none", kHaloPicture);
            return;
        }
        light->runAction(RepeatForever::create(RotateBy::create(kHaloTurnSeconds, 360.f)));
        _towerBackground->addChild(light, kHaloZOrder, kHaloTag);
        halo = light;
    }
    // Both nodes are children of the background, so the position carries over unchanged; z-order
    // 10 against 20 keeps the halo behind the building.
    halo->setPosition(building->getPosition());
}

void AchievementScene::initUI() {
    _hud = CommonUILayer::create(kHudLayout);
    if (_hud == nullptr) {
        ENGINE_LOG(Error, kTag, "no HUD from %s: the back key is the way out", kHudLayout);
        return;
    }
    _hud->setDelegate([this](Ref* sender, ui::Widget::TouchEventType type) { uiClick(sender, type); });
    _hud->playUIAction("default", false);
    addToUILayer(_hud, 0, 0);
}

void AchievementScene::uiClick(Ref* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node && node->getName() == kMapButton) leaveToMap();
}

// The map button and the back key both end here, so either way out asks for the ad first and then
// changes the scene.
void AchievementScene::leaveToMap() {
    QVAdsManager::getInstance()->showFullScreenVideoAd(kBackAd);
    // The kind carrying no ad of its own (the router may still make it its every-fourth one).
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
}

bool AchievementScene::onBackKeyDown() {
    leaveToMap();
    return true;
}

void AchievementScene::onEnter() {
    GuitarGameBaseLayer::onEnter();
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
}

// Started here and not in init, so the lights, the button entrance and the music begin once the
// scene transition is over.
void AchievementScene::onEnterTransitionDidFinish() {
    GuitarGameBaseLayer::onEnterTransitionDidFinish();
    // uiClick has no action for this button, so it is hidden before the HUD's buttons animate in.
    if (_hud)
        if (auto* next = _hud->findViewByName<Node>(_hud->getRootNode(), kNextButton)) next->setVisible(false);
    if (_timeline) _timeline->play(kLayoutAnimation, true);
    if (_hud) _hud->playUIAction("btn_in", false);
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
}

void AchievementScene::onExit() {
    GuitarGameBaseLayer::onExit();
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
}
