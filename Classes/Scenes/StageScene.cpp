/*
 * Runs the stage decoration: the player goes through six categories in a fixed order and picks one
 * item for each from a horizontal strip. A tap passes the unlock check in itemClick(), then
 * applyItem() pays the first-choice reward, writes the index to GameData and lets the base layer
 * react. The first pick in a category reveals the HUD button that moves on, and uiClick() slides
 * the panel out, advances _currentCategory and has showGrid() bring the strip back refilled.
 * setLastFrame() ties these steps to the end of a timeline and has to be called before
 * playTimeline(). The settlement popup ends the visit through finishSequence().
 */
#include "StageScene.h"

#include <cstdio>

#include "GameData.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "ModuleSettlementLayer.h"
#include "NodeHelper.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "RigResolution.h"
#include "TodoManager.h"
#include "UIButtonLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureAnimation.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/ui/Button.h"

using engine::Vec2;
using rigFramework::SCREEN_SIZE;

namespace {

const char* const kCommonSound = "sounds/ui/bt_common.mp3";
const char* const kItemSound = "sounds/ui/guitar_button%d.mp3";
const char* const kInstrumentBones[] = {"piano_1", "bass_1", "microphone_1", "drum_1"};
const float kWiggle = 150.f;
const float kWiggleSeconds = 0.25f;
const float kScrollSeconds = 0.5f;
// The strip starts this far from the screen's left and ends short of the panel's category picture.
const float kStripLeft = 20.f;
const float kStripGapToIcon = 20.f;
const float kStripWidthTrim = 17.f;
const float kStripHeightTrim = 20.f;
const float kStripMarginRight = 35.f;
const float kStripSpacing = 10.f;

struct Category {
    const char* key;
    // The GameData setter for this category, called through a member pointer, so a new category
    // needs a row here and no new branch in writeElementIndex().
    void (GameData::*write)(int64_t);
    // Grid indexes start at 1, so tapping the first cell stores 2 for bass (offset 1) but 1 for
    // floor (offset 0).
    int64_t offset;  // added to the grid index
    Vec2 burst;
    const char* panelPicture;  // null: the layout's own
};

// The order of the rows is the order of play: the first fills the strip at set-up, nextCategory()
// steps down the list, and the last turns the next button into the done button. Moving a row
// changes all three.
const Category kCategories[] = {
    {"bass", &GameData::setBassIdx, 1, Vec2(-200.f, 100.f), nullptr},
    {"drum", &GameData::setDrumIdx, 1, Vec2(0.f, 200.f), "ui/stage/stage_btn/drum.png"},
    {"floor", &GameData::setFloorIdx, 0, Vec2(0.f, -200.f), "ui/stage/stage_btn/floor.png"},
    {"microphone", &GameData::setMicrophoneIdx, 1, Vec2(-20.f, -50.f), "ui/stage/stage_btn/microphone.png"},
    {"piano", &GameData::setPianoIdx, 1, Vec2(250.f, 100.f), "ui/stage/stage_btn/piano.png"},
    {"wallpaper", &GameData::setWallpaperIdx, 0, Vec2(0.f, 350.f), "ui/stage/stage_btn/wallpaper.png"},
};

const Category* findCategory(const std::string& key) {
    for (const Category& c : kCategories)
        if (key == c.key) return &c;
    return nullptr;
}

}  // namespace

// The list is built from the table on the first call and kept for the life of the program, so the
// returned reference stays valid.
const std::vector<std::string>& StageScene::categories() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Category& c : kCategories) k.emplace_back(c.key);
        return k;
    }();
    return keys;
}

// The loop stops one short of the end, so the last category and an unknown one both return
// themselves: "bass" gives "drum", "wallpaper" gives "wallpaper".
std::string StageScene::nextCategory(const std::string& category) {
    const std::vector<std::string>& keys = categories();
    for (size_t i = 0; i + 1 < keys.size(); ++i)
        if (keys[i] == category) return keys[i + 1];
    return category;
}

// An unknown category gives 0, with no offset added.
int64_t StageScene::elementIndexFor(const std::string& category, long index) {
    const Category* c = findCategory(category);
    return c ? index + c->offset : 0;
}

// False means the category is unknown and nothing was written.
bool StageScene::writeElementIndex(const std::string& category, long index) {
    const Category* c = findCategory(category);
    if (!c) return false;
    (GameData::getInstance()->*(c->write))(index + c->offset);
    return true;
}

Vec2 StageScene::burstPosition(const std::string& category) {
    const Category* c = findCategory(category);
    return c ? c->burst : Vec2::ZERO;
}

engine::Scene* StageScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (StageScene* layer = create()) scene->addChild(layer);
    return scene;
}

// A layer whose init fails is deleted here and the caller gets null; createScene() then returns a
// scene without a child.
StageScene* StageScene::create() {
    auto* layer = new StageScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

StageScene::~StageScene() {
    // The armature goes before its export's data does.
    removeAllChildren();
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureExport);
}

bool StageScene::init() {
    if (!DressLayer::initWithCSBFile(kLayout)) return false;
    initUi();
    return true;
}

void StageScene::initModel() {
    initStageRig();
    hideInstrument();
}

void StageScene::initStageRig() {
    auto* data = engine::ArmatureDataManager::getInstance();
    // Data already registered for this export is dropped first, so the armature is built from a
    // fresh load.
    data->removeArmatureFileInfo(kArmatureExport);
    data->addArmatureFileInfo(kArmatureExport);
    _armature = engine::Armature::create(kArmatureName);
    if (!_armature) {
        // From here _armature stays null. hideInstrument(), replaceModel() and addBurst() each
        // test for that, so the strip and the HUD go on working without the model.
        ENGINE_LOGE("StageScene: no armature %s in %s; the stage shows no picks", kArmatureName, kArmatureExport);
        return;
    }
    _armature->setPosition(Vec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f));
    addToContentLayer(_armature, kModelZOrder, 0);
    _armature->getAnimation()->play(kIdleMovement, -1, -1);
}

void StageScene::hideInstrument() {
    if (!_armature) return;
    // No display at all (not a see-through one): a later pick puts the instrument on in full.
    for (const char* name : kInstrumentBones) {
        if (engine::Bone* bone = _armature->getBone(name))
            bone->changeDisplayWithIndex(-1, true);
        else
            ENGINE_LOGW("StageScene: the stage has no bone %s", name);
    }
}

// Only the floor and the wallpaper are put back from GameData; the four instruments hidden by
// hideInstrument() are not touched here.
void StageScene::replaceModel() {
    if (!_armature) return;
    GameData* data = GameData::getInstance();
    changeClothes("floor", static_cast<long>(data->getFloorIdx()), false);
    changeClothes("wallpaper", static_cast<long>(data->getWallpaperIdx()), false);
}

// Null both when there is no adapter and when it is of another type, so callers test the result
// before using it.
IRCAdapter* StageScene::badgeAdapter() const { return dynamic_cast<IRCAdapter*>(_adapter.get()); }

// Calling this again is harmless to what exists: the grid and the adapter are each created only
// while missing. Without the panel node there is no grid, and the other methods test _grid for
// that.
void StageScene::initGridAndAdapter() {
    engine::Node* root = getRootNode();
    engine::Node* panel = root ? root->seekByName(kPanelNode) : nullptr;
    engine::Node* icon = root ? root->seekByName(kIconNode) : nullptr;
    if (!panel) ENGINE_LOGE("StageScene: the layout %s has no node %s; there is no item strip", kLayout, kPanelNode);
    if (!_grid && panel) {
        // The strip runs from the screen's left edge to just before the category picture.
        const float right = (icon ? icon->convertToWorldSpace(Vec2::ZERO).x : panel->convertToWorldSpace(
                                                                                  Vec2(panel->getContentSize().width, 0.f)).x) -
                            kStripGapToIcon;
        // With the icon's left edge at x = 560, right is 540 and the strip is 523 wide; starting
        // at 20 it ends at 543, 17 short of the icon.
        _grid = GridView::create(engine::Size(right - kStripWidthTrim, panel->getContentSize().height - kStripHeightTrim));
        _grid->setMarginRight(kStripMarginRight);
        _grid->setItemLayoutType(GridView::RIGHT_TO_LEFT);
        // The anchor point set next counts for the position only with this switched off; the
        // position then means the middle of the strip's left edge.
        _grid->setIgnoreAnchorPointForPosition(false);
        _grid->setAnchorPoint(Vec2(0.f, 0.5f));
        const engine::Size size = panel->getContentSize();
        // The panel's middle is taken in world space so that x can be replaced by a distance from
        // the screen's edge, while y keeps the strip centred on the panel. The result is turned
        // back into panel space because the grid is the panel's child.
        Vec2 at = panel->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
        at.x = kStripLeft;
        _grid->setPosition(panel->convertToNodeSpace(at));
        panel->addChild(_grid);
        _grid->setDirection(GridView::HORIZONTAL, 1);
        _grid->setHSpace(kStripSpacing);
        _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    }
    if (!_grid) return;
    if (!_adapter) {
        if (IRCAdapter* adapter = ItemUnlockFlow::createGridAdapter(_grid)) {
            // The adapter has to be stored before the fill, because changeGridData() gives up when
            // _adapter is empty.
            _adapter = adapter;
            changeGridData(categories().front());
        }
    }
    // The strip stays hidden until a slide-in has ended; onEnterTransitionDidFinish() and
    // showGrid() make it visible from their last-frame callbacks.
    _grid->setVisible(false);
}

void StageScene::changeGridData(const std::string& category) {
    engine::Vector<engine::Node*> icons = getIconData(category);
    if (!_adapter) {
        ENGINE_LOGE("数据适配器Apdapter未初始化 (%s:%d)", __FILE__, __LINE__);
        return;
    }
    // A category met for the first time has no chosen cell: nothing is on the stage yet.
    _adapter->setData(icons, category, 0);
    _adapter->defaultChoose(0);
}

void StageScene::playTimeline(const char* name) {
    if (engine::editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play(name, false);
}

// Registers a callback for one run only. Call it before playTimeline(), so that the callback is in
// place when the animation reaches its end.
void StageScene::setLastFrame(const std::function<void()>& callback) {
    engine::editor::ActionTimeline* timeline = getActionTimeLine();
    if (!timeline) {
        // Without a timeline nothing plays: what waits for the end happens now.
        if (callback) callback();
        return;
    }
    // The timeline is the layer's: the callback cannot outlive it.
    timeline->setLastFrameCallFunc([timeline, callback] {
        // Cleared before the callback runs, because the callback may register the next one:
        // showGrid(), called at the end of a slide-out, sets its own for the slide-in, and
        // clearing afterwards would wipe it.
        timeline->clearLastFrameCallFunc();
        if (callback) callback();
    });
}

// A name the layout lacks is ignored without a log line.
void StageScene::setNodeVisible(const char* name, bool visible) {
    engine::Node* root = getRootNode();
    if (engine::Node* node = root ? root->seekByName(name) : nullptr) node->setVisible(visible);
}

// Searches the button layer's own tree, not the scene's layout that setNodeVisible() works on.
// Null when there is no HUD or no such node.
engine::Node* StageScene::findHudNode(const std::string& name) const {
    engine::Node* root = _buttonLayer ? _buttonLayer->getRootNode() : nullptr;
    return root ? root->seekByName(name) : nullptr;
}

void StageScene::showGrid() {
    if (!_grid) return;
    if (_grid->isVisible()) {
        // A call during the wiggle is dropped. The running one reads _currentCategory only at its
        // turning point, so a category changed before then is the one shown.
        if (_gridWiggling) return;
        _gridWiggling = true;
        _grid->runAction(engine::Sequence::create(
            engine::MoveBy::create(kWiggleSeconds, Vec2(kWiggle, 0.f)),
            engine::CallFunc::create([this] { changeGridData(_currentCategory); }),
            engine::MoveBy::create(kWiggleSeconds, Vec2(-kWiggle, 0.f)), engine::CallFunc::create([this] {
                _gridWiggling = false;
                _grid->scrollToRightAndBottom(kScrollSeconds, true);
            }),
            nullptr));
        return;
    }
    changeGridData(_currentCategory);
    setLastFrame([this] {
        changeCheckboxTextrue(_currentCategory);
        _grid->setVisible(true);
        _grid->scrollToRightAndBottom(kScrollSeconds, true);
    });
    playTimeline(kPanelIn);
}

void StageScene::hideGrid() {
    if (!_grid || !_grid->isVisible()) return;
    // The empty callback takes the place of one still waiting, so a strip due to appear after an
    // earlier slide does not pop up at the end of this one.
    setLastFrame(nullptr);
    playTimeline(kPanelOut);
}

void StageScene::changeCheckboxTextrue(const std::string& category) {
    const Category* c = findCategory(category);
    // Bass has no picture in the table, so the icon keeps the one it has, as it does for an
    // unknown category.
    if (!c || !c->panelPicture) return;
    engine::Node* root = getRootNode();
    if (auto* icon = dynamic_cast<engine::Sprite*>(root ? root->seekByName(kIconNode) : nullptr))
        icon->setTexture(c->panelPicture);
}

// Reached from a tap on the strip and again from onRewardAdsPlayed() once a video has unlocked the
// cell. Indexes start at 1 while getItem() counts from 0: with 8 cells, 0 and 9 are refused, and 8
// looks at getItem(7).
void StageScene::itemClick(GridView* grid, long index) {
    IRCAdapter* adapter = badgeAdapter();
    if (!adapter) {
        ENGINE_LOGE("StageScene: item %ld chosen without a strip adapter; nothing changes", index);
        return;
    }
    // A stale or foreign index would pay, write and badge for a cell the strip does not show.
    if (index < 1 || index > adapter->getCount() || !adapter->getItem(index - 1)) {
        ENGINE_LOGW("StageScene: item %ld is not a cell of %s (%lld cells); nothing changes", index,
                    adapter->getType().c_str(), static_cast<long long>(adapter->getCount()));
        return;
    }
    // The cell is marked as selected even if tapItem() then holds it back, which is why uiClick()
    // resets the mark when the category changes.
    adapter->setLastSelected(index);
    const std::string category = adapter->getType();
    // A badged cell is unlocked first (store, video or price); only a free one goes on the stage.
    if (!_unlock.tapItem(this, adapter, grid, category, index)) return;
    applyItem(grid, category, index);
}

// The index is in GameData before the base handler runs. An unknown category is only logged; the
// sound and the base handler still follow.
void StageScene::applyItem(GridView* grid, const std::string& category, long index) {
    payFirstChoice(category);
    addBurst(category);
    if (!writeElementIndex(category, index))
        ENGINE_LOGW("StageScene: %s is no stage category; no element index written", category.c_str());
    // The finished path takes 28 characters with a one-digit number, well within the buffer;
    // snprintf would cut a longer one instead of overrunning it.
    char sound[64];
    std::snprintf(sound, sizeof(sound), kItemSound, NodeHelper::getInstance()->randomI(1, 4));
    QVAudioUtil::getInstance()->playEffect(sound, false);
    DressLayer::itemClick(grid, index);
}

void StageScene::payFirstChoice(const std::string& category) {
    // emplace() reports false when the category is already in the map, so changing one's mind
    // within a category pays nothing more and leaves the button alone.
    if (!_rewardedCategories.emplace(category, true).second) return;
    // The stage's task is finished by its settlement only, so the shared reward's task step is left out.
    payFirstUseFans(kModuleName, kUseCountTotal, Vec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f), kMaxFans);
    auto* button = dynamic_cast<engine::ui::Button*>(findHudNode(kNextElementButton));
    if (!button) return;
    button->setVisible(true);
    // uiClick() chooses its action by node name, so the new name changes what the button does, not
    // only how it looks. After the first wallpaper pick a tap leads to the btn_done branch instead
    // of another category.
    if (category == categories().back()) {
        button->loadTextures(kDonePicture, "", "", engine::ui::Widget::TextureResType::LOCAL);
        button->setName("btn_done");
    }
}

void StageScene::addBurst(const std::string& category) {
    if (!_armature) return;
    ItemUnlockFlow::addParticle(_armature, ItemUnlockFlow::randomChoiceBurst(), burstPosition(category), kBurstZOrder);
}

void StageScene::initUi() {
    _buttonLayer = UIButtonLayer::create(kButtonLayout, true);
    if (!_buttonLayer) {
        ENGINE_LOGE("StageScene: no HUD from %s; the stage cannot be finished", kButtonLayout);
        return;
    }
    // Only the background and the content are handed over for the capture; the UI layer, where the
    // HUD sits, is left out.
    _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
    _buttonLayer->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
    _buttonLayer->playUIAction(kHudAction, false);
    addToUILayer(_buttonLayer, kButtonLayerZOrder, 0);
    // The btn_done branch of uiClick() may have hidden both nodes. They are made visible again
    // before either slide, or it would play unseen.
    _buttonLayer->setPreviewActionCallBack([this](bool started) {
        setNodeVisible(kPanelNode, true);
        setNodeVisible(kLabelNode, true);
        playTimeline(started ? kPanelOut : kPanelIn);
    });
    auto* done = dynamic_cast<engine::ui::Button*>(findHudNode("btn_done"));
    if (!done) {
        ENGINE_LOGW("StageScene: the HUD %s has no btn_done; there is no next-category button", kButtonLayout);
        return;
    }
    // The layout's done button starts out as the next-category button, with another picture and
    // name, and stays hidden until payFirstChoice() reveals it. That method restores the name
    // btn_done at the last category.
    done->loadTextures(kNextPicture, "", "", engine::ui::Widget::TextureResType::LOCAL);
    done->setName(kNextElementButton);
    done->setVisible(false);
}

void StageScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    // Buttons act on release only; the other touch phases are ignored.
    if (phase != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    if (name == "btn_map") {
        leaveToMap(kModuleName);
    } else if (name == kNextElementButton) {
        QVAudioUtil::getInstance()->playEffect(kCommonSound, false);
        node->setVisible(false);
        // Hiding the strip here makes showGrid() take its slide-in path; with the strip still
        // visible it would only wiggle.
        if (_grid) _grid->setVisible(false);
        // showGrid() waits for the last frame of the slide-out, by which time the lines below have
        // moved _currentCategory on.
        setLastFrame([this] { showGrid(); });
        playTimeline(kPanelOut);
        // The step is taken from the category the strip really shows; _currentCategory serves only
        // when there is no adapter. With "floor" on the strip the next one is "microphone".
        const std::string shown = _adapter ? _adapter->getType() : _currentCategory;
        _currentCategory = nextCategory(shown);
        // A price shown in the category left behind must not be bought by a tap on the same
        // place in the next one.
        if (IRCAdapter* adapter = badgeAdapter()) adapter->setLastSelected(0);
        _unlock.forgetPriceUnless(_currentCategory);
    } else if (name == "btn_done") {
        if (_grid) _grid->setVisible(false);
        setNodeVisible(kPanelNode, false);
        setNodeVisible(kLabelNode, false);
    } else if (name == "btn_pre") {
        // This branch starts no timeline itself. The strip reappears at the last frame of the
        // slide in progress, such as the one the preview callback plays when the preview ends.
        setLastFrame([this] {
            if (_grid) _grid->setVisible(true);
        });
    } else if (name == "btn_next") {
        // The module flag is set before the popup opens, while finishSequence() runs only when the
        // popup calls back.
        GameData::getInstance()->setFinishModuleTask(true);
        ModuleSettlementLayer::showInNode(this, [this] { finishSequence(); });
    }
}

void StageScene::finishSequence() {
    TodoManager::getInstance()->setTaskFinishedWithName(kModuleName, true);
    finishToMap(kModuleName, kFinishedKey);
}

// The back key goes straight to the map, without the settlement popup or finishSequence().
bool StageScene::onBackKeyDown() {
    leaveToMap();
    return true;
}

void StageScene::onEnter() {
    DressLayer::onEnter();
    // Registered on entering and removed in onExit(), so reward callbacks are asked for only while
    // the scene is running. The analytics event is opened and closed by the same pair.
    QVRewardManager::getInstance()->addDelegate(this);
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
}

void StageScene::onEnterTransitionDidFinish() {
    DressLayer::onEnterTransitionDidFinish();
    // The HUD entrance and the panel's slide-in belong to the first arrival only. The music below
    // is outside the test, so it is started each time a transition into the scene ends.
    if (_firstEntrance) {
        _firstEntrance = false;
        if (_buttonLayer) _buttonLayer->playEnterAction();
        setLastFrame([this] {
            if (!_grid) return;
            _grid->setVisible(true);
            // The first items sit at the strip's right end, beside the category picture.
            _grid->scrollToRightAndBottom(kScrollSeconds, true);
        });
        playTimeline(kPanelIn);
    }
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
}

void StageScene::onExit() {
    QVRewardManager::getInstance()->removeDelegate(this);
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
    DressLayer::onExit();
}

void StageScene::onRewardAdsStateChanged() {
    if (_grid) _grid->refresh();
}

void StageScene::onRewardAdsPlayed(const std::string&, int code, bool skip, const std::string& rewardName,
                                   int rewardIndex, int) {
    // Only this scene's own waiting request is granted (another scene's, or a stale one, is not).
    const ItemUnlockFlow::Request granted = _unlock.takeOutcome(this, code, skip, rewardName, rewardIndex);
    if (granted.kind != ItemUnlockFlow::Kind::Item) return;
    // The strip is refreshed whatever category it shows. A video asked for drum cell 3 and
    // answered while floor is shown changes nothing on the stage; with drum still shown, cell 3
    // goes through itemClick() again, range test included.
    if (_grid) _grid->refresh();
    // Bought either way; put on the stage only while its category is the one shown.
    if (_adapter && _adapter->getType() == rewardName && _grid) itemClick(_grid, rewardIndex);
}
