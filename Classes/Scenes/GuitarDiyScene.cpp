/*
 * Runs a guitar decorating scene: a rigged guitar stands in the content layer, tabs pick a
 * category and a grid offers that category's items. A tap travels from the grid through the unlock
 * flow to applyItem, which swaps the shape, sets a pattern, adds a sticker or aims a painting
 * tool. Pattern and stickers sit in two clipping nodes cut by one shared outline, and applying an
 * outline also resets the painting canvases. Set-up order matters, because the clips step walks
 * the loaded tools and attaches to the guitar. Leaving the scene draws the guitar into a picture
 * file.
 */
#include "GuitarDiyScene.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "CSVParse.h"
#include "DecoSprite.h"
#include "GameData.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "Logic_SmearClippingBone.h"
#include "ModuleSettlementLayer.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "QVSystemFunction.h"
#include "RigResolution.h"
#include "Tool.h"
#include "ToolManager.h"
#include "UIButtonLayer.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/CheckBox.h"

using engine::Vec2;
using rigFramework::CFVec2;
using rigFramework::DESIGN_SIZE;
using rigFramework::SCREEN_SIZE;

namespace {

const char* const kItemSound = "sounds/ui/guitar_button%d.mp3";
const int kButtonLayerZOrder = 101;
const float kGridSlide = 150.f;
const float kGridSlideSeconds = 0.25f;
const float kPreviewSeconds = 0.5f;
const Vec2 kModelDesignPoint(250.f, 500.f);
const Vec2 kItemParticlePoint(-50.f, -100.f);
// Alpha is 0, so the area never shows; the layer exists for its rectangle alone.
const engine::Color4B kAreaColor(250, 250, 0, 0);
const engine::Size kAreaSize(450.f, 790.f);
// Lower left corner in the armature's own space. With the size above, the area runs from -200 to
// 250 across and from -400 to 390 upwards, around the guitar's origin.
const Vec2 kAreaPoint(-200.f, -400.f);

// Text from a printf pattern (pictures named by index).
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 255 characters plus the terminator, so a longer path comes back shortened.
// The format attribute on the declaration lets the compiler check the arguments against the
// pattern.
std::string format(const char* pattern, ...) {
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof(buffer), pattern, args);
    va_end(args);
    return buffer;
}

Vec2 modelPoint() { return CFVec2(kModelDesignPoint.x, kModelDesignPoint.y, false, true); }

// The guitar at the middle of the screen: the design centre, offset once as the model is.
Vec2 previewPoint() { return CFVec2(DESIGN_SIZE.width / 2.f, kModelDesignPoint.y, false, true); }

// The painting categories bring out a tool instead of changing the guitar at once. selectTab uses
// this test to decide whether to load a tool, and applyItem uses it to hold back the immediate
// reward and the burst of particles.
bool isPaintingKey(const std::string& key) {
    return key == GuitarDiyScene::kMaterial || key == GuitarDiyScene::kColor;
}

}  // namespace

const std::vector<std::string>& GuitarDiyScene::categories() {
    // Built on the first call and shared afterwards. selectTab walks this list to clear the tabs,
    // so a category left out here would keep its check mark when another one is chosen.
    static const std::vector<std::string> keys = {kShape, kColor, kMaterial, kPattern, kSticker, kBelt};
    return keys;
}

engine::Scene* GuitarDiyScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (GuitarDiyScene* layer = create()) scene->addChild(layer);
    return scene;
}

GuitarDiyScene* GuitarDiyScene::create() {
    auto* layer = new GuitarDiyScene();
    // init can fail after parts have been built; the delete below then runs the destructor, which
    // takes down the children and the armature data. On success the autorelease pool holds the
    // layer, so it must be added to a parent or retained to survive.
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

GuitarDiyScene::~GuitarDiyScene() {
    // Children go first, so the guitar is detached before the armature data it was built from is
    // dropped.
    removeAllChildren();
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureExport);
}

std::string GuitarDiyScene::renderPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kRenderFile;
}

bool GuitarDiyScene::init() {
    // A sticker of an earlier visit that never saw its release must not block this visit's.
    DecoSprite::resetDecoSelect();
    if (!MakeUpLayer::initWithCSBFile(kLayout)) return false;
    // The grid has to exist by now: initGridAndAdapter makes it during the layout set-up and
    // leaves it null when the layout has no panel to hold it.
    if (!_grid) {
        ENGINE_LOGE("GuitarDiyScene: the layout %s has no node %s for the item grid; the scene is not made", kLayout,
                    kGridNode);
        return false;
    }
    loadColors();
    ToolManager* manager = ToolManager::getInstance();
    // The manager is a singleton shared between scenes, so anything still registered with it is
    // cleared before this scene's layer and tools go in.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), kManagerZOrder);
    // Must come before initDecoGuitarLayer below, which calls setClippingNode; that method walks
    // _tools to give the painting canvases the first shape's picture, and an empty list would
    // leave them untouched.
    loadTools(kToolTable);
    setBackground(kBackground);
    initUi();
    initDecoGuitarLayer();
    return true;
}

void GuitarDiyScene::initModel() {
    auto* data = engine::ArmatureDataManager::getInstance();
    // Removing before adding means a registration left from earlier is not reused.
    data->removeArmatureFileInfo(kArmatureExport);
    data->addArmatureFileInfo(kArmatureExport);
    _makeUpModel = engine::Armature::create(kArmatureName);
    if (!_makeUpModel) {
        ENGINE_LOGE("GuitarDiyScene: no armature %s in %s; the scene has no guitar", kArmatureName, kArmatureExport);
        return;
    }
    _makeUpModel->setPosition(modelPoint());
    addToContentLayer(_makeUpModel, 0, 0);
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(_makeUpModel);
    // The body is drawn in slices with the decoration between them: back bone 10, pattern clip 20,
    // middle bone 30, sticker clip 40, top bone 50. Changing one of these numbers can hide the
    // pattern or the stickers behind the body. A missing bone is logged and the others are still
    // ordered.
    const std::pair<const char*, int> layers[] = {{kShapeBone1, kShapeTop}, {kShapeBone2, kShapeMiddle}, {kShapeBone3, kShapeBack}};
    for (const auto& [name, z] : layers) {
        if (engine::Bone* bone = _makeUpModel->getBone(name))
            bone->setLocalZOrder(z);
        else
            ENGINE_LOGW("GuitarDiyScene: the guitar has no bone %s", name);
    }
    engine::LayerColor* area = engine::LayerColor::create(kAreaColor, kAreaSize.width, kAreaSize.height);
    area->setPosition(kAreaPoint);
    // As a child of the armature the area moves with the guitar, so stickers can measure its
    // current world box during the preview as well.
    _makeUpModel->addChild(area);
    _stickerAreaLayer = area;
    // The world box at the starting position. addSticker later replaces it with the active
    // rectangle of the sticker just made.
    _stickerArea = area->getNodeToWorldAffineTransform().applyToRect(engine::Rect(0.f, 0.f, kAreaSize.width, kAreaSize.height));
}

// The grid and the adapter are made only when absent, so a repeated call keeps both and merely
// shows the shape items again.
void GuitarDiyScene::initGridAndAdapter() {
    engine::Node* root = getRootNode();
    engine::Node* panel = root ? root->seekByName(kGridNode) : nullptr;
    if (!_grid && panel) {
        const engine::Size size = panel->getContentSize();
        // The grid is 40 units shorter than its panel and centred with a small offset. A panel of
        // 300 by 800 gives a grid of 300 by 760 whose centre lies at (175, 401).
        _grid = GridView::create(engine::Size(size.width, size.height - 40.f));
        _grid->setIgnoreAnchorPointForPosition(false);
        _grid->setAnchorPoint(Vec2(0.5f, 0.5f));
        _grid->setPosition(Vec2(size.width * 0.5f + 25.f, size.height / 2.f + 1.f));
        panel->addChild(_grid);
        _grid->setDirection(GridView::VERTICAL, 1);
        _grid->setVSpace(10.f);
        _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    }
    if (!_grid) return;  // init refuses the scene
    if (!_adapter) {
        _adapter = ItemUnlockFlow::createGridAdapter(_grid);
    }
    changeGridData(kShape);
}

void GuitarDiyScene::initUi() {
    _buttonLayer = UIButtonLayer::create(kButtonLayout, true);
    if (_buttonLayer) {
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
        _buttonLayer->playUIAction(kDefaultTimeline, false);
        addToUILayer(_buttonLayer, kButtonLayerZOrder, 0);
        // The preview and the grid exclude each other: starting the preview plays the panel out
        // and hides the grid, ending it plays the panel in and shows the grid again.
        _buttonLayer->setPreviewActionCallBack([this](bool started) {
            playTimeline(started ? kPopupOut : kPopupIn);
            if (_grid) _grid->setVisible(!started);
        });
    }
    // The layout's check boxes already reach onCheckBoxClick through the layer's own handler.
}

// Plays the named timeline once, without looping. All panel movements share this one timeline
// object, which is why the intro callback in onEnterTransitionDidFinish checks which range has
// ended.
void GuitarDiyScene::playTimeline(const std::string& name) {
    if (engine::editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play(name, false);
}

// Takes one of two routes. A visible grid slides aside, changes its items and slides back; a
// hidden one gets its items first, then appears while the panel plays in. Both read
// _currentCategory, so it must be set before the call.
void GuitarDiyScene::showGrid() {
    if (!_grid) return;
    if (_grid->isVisible()) {
        // A slide in progress is left to finish instead of starting a second one on top of it.
        if (_gridSliding) return;
        _gridSliding = true;
        // The two moves cancel out, +150 and then -150, so the grid ends where it began. The items
        // change between them, a quarter of a second in, and the category is read at that moment,
        // not when the slide starts.
        _grid->runAction(engine::Sequence::create(
            engine::MoveBy::create(kGridSlideSeconds, Vec2(kGridSlide, 0.f)),
            engine::CallFunc::create([this] { changeGridData(_currentCategory); }),
            engine::MoveBy::create(kGridSlideSeconds, Vec2(-kGridSlide, 0.f)), engine::CallFunc::create([this] {
                _gridSliding = false;
                _grid->scrollToLeftAndTop(0.5f, true);
            }),
            nullptr));
        return;
    }
    changeGridData(_currentCategory);
    playTimeline(kPopupIn);
    _grid->setVisible(true);
    // The jump to the far end comes first so that the next scroll has a distance to cover, and the
    // list sweeps back to its first items as it opens.
    _grid->scrollToRightAndBottom(0.f, true);
    _grid->scrollToLeftAndTop(0.5f, true);
}

void GuitarDiyScene::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType event) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (!box) return;
    // Set for a deselection as well as a selection: once the player has touched a tab, the end of
    // the intro must not switch to the shape tab.
    _tabChosen = true;
    // A tap on the tab that is already checked unchecks it, which serves as a toggle for the
    // panel: shown becomes hidden and the reverse, with the category unchanged.
    if (event != engine::ui::CheckBox::EventType::SELECTED) {
        playTimeline(_panelShown ? kStandbyOut : kStandbyIn);
        _panelShown = !_panelShown;
        return;
    }
    selectTab(box->getName());
}

// Switches the whole scene to one category. The old tool is retired before a new one is loaded, so
// two painting tools are not active together, and _currentCategory is set first because showGrid
// reads it.
void GuitarDiyScene::selectTab(const std::string& key) {
    _currentCategory = key;
    ToolManager* manager = ToolManager::getInstance();
    if (_gridTool) {
        manager->exitActive();
        manager->unregisterTool(_gridTool);
        _gridTool->setVisible(false);
    }
    if (isPaintingKey(key)) {
        const bool material = key == kMaterial;
        _gridTool = loadToolWithIndex(material ? kMaterialTool : kColorTool);
        if (_gridTool) {
            // The remembered item has to be aimed again on each visit to the tab, since
            // setClippingNode leaves the shape's own picture as the tool's target. Both indexes
            // start at 1, so there is something to paint with before the player picks an item.
            if (material)
                targetMaterial(_materialIndex);
            else
                targetColor(_colorIndex);
            _gridTool->setVisible(true);
            playSmearHint();
        } else {
            ENGINE_LOGE("GuitarDiyScene: no painting tool for the tab %s in %s", key.c_str(), kToolTable);
        }
    }
    if (engine::Node* root = getRootNode()) {
        // The check boxes act as radio buttons: all category tabs are switched off, then the
        // chosen one on. This also covers the call from the intro, where no box was tapped.
        for (const std::string& name : categories()) {
            if (auto* tab = dynamic_cast<engine::ui::CheckBox*>(root->seekByName(name))) tab->setSelected(false);
        }
        if (auto* tab = dynamic_cast<engine::ui::CheckBox*>(root->seekByName(key))) tab->setSelected(true);
    }
    // The panel plays in only if a toggle had put it away; otherwise it would repeat its entrance
    // at each tab change.
    if (!_panelShown) {
        playTimeline(kStandbyIn);
        _panelShown = true;
    }
    if (_adapter) _adapter->setLastSelected(0);
    showGrid();
    playItemSound();
    // Stickers take touches only under their own tab. Under the others, a painting stroke that
    // crosses a sticker would drag it along.
    setStickerTouchEnable(key == kSticker);
}

void GuitarDiyScene::targetMaterial(int64_t index) {
    auto* logic = _gridTool ? dynamic_cast<Logic_SmearClippingBone*>(_gridTool->getLogic()) : nullptr;
    if (!logic) {
        ENGINE_LOGE("GuitarDiyScene: the material tool has no Logic_SmearClippingBone; material %lld not set",
                    static_cast<long long>(index));
        return;
    }
    // Aims the tool at a picture, where targetColor passes a flat colour to the same logic. Index
    // 3 gives ui/guitar/color_material/3.png.
    logic->setTarget(format("ui/guitar/color_material/%lld.png", static_cast<long long>(index)));
}

void GuitarDiyScene::targetColor(int64_t index) {
    auto* logic = _gridTool ? dynamic_cast<Logic_SmearClippingBone*>(_gridTool->getLogic()) : nullptr;
    if (!logic) {
        ENGINE_LOGE("GuitarDiyScene: the colour tool has no Logic_SmearClippingBone; colour %lld not set",
                    static_cast<long long>(index));
        return;
    }
    logic->setTarget(colorAt(index));
}

engine::Color4B GuitarDiyScene::colorAt(int64_t index) const {
    if (index < 1 || index > static_cast<int64_t>(_colors.size())) {
        ENGINE_LOGE("GuitarDiyScene: colour %lld is not in %s (%zu colours); white is used",
                    static_cast<long long>(index), kColorTable, _colors.size());
        return engine::Color4B(255, 255, 255, 255);
    }
    // Items count from 1 and the vector from 0. With 12 colours loaded, item 12 reads entry 11,
    // while items 0 and 13 were already turned to white above.
    return _colors[static_cast<size_t>(index - 1)];
}

void GuitarDiyScene::itemClick(GridView* grid, long index) {
    if (!_adapter) {
        ENGINE_LOGE("GuitarDiyScene: an item chosen without a grid adapter");
        return;
    }
    _adapter->setLastSelected(index);
    // The category comes from the adapter that feeds the grid, not from _currentCategory, which
    // selectTab changes before the grid's items are replaced.
    const std::string key = _adapter->getType();
    // A badged item is unlocked first (store, video or price); only then is it put on.
    if (!_unlock.tapItem(this, _adapter.get(), _grid, key, index)) return;
    applyItem(grid, key, index);
}

// Puts an item on the guitar once it is free to use. The picture path is built from category and
// number, so sticker 4 is ui/guitar/sticker/4.png. The shape branch ignores that path, as
// setClippingNode builds its own, and a belt has no branch: it is left to changeClothes.
void GuitarDiyScene::applyItem(GridView* grid, const std::string& key, long index) {
    const std::string picture = format("ui/guitar/%s/%ld.png", key.c_str(), index);
    if (key == kShape) {
        _shapeIndex = static_cast<int32_t>(index);
        setClippingNode(_shapeIndex);
    } else if (key == kSticker) {
        addSticker(picture);
    } else if (key == kPattern) {
        addPattern(picture);
    } else if (key == kMaterial) {
        _materialIndex = index;
        targetMaterial(index);
    } else if (key == kColor) {
        _colorIndex = index;
        targetColor(index);
    }
    // Choosing a colour or material has not painted anything yet, so those categories do not pay
    // here; toolPrecentCallback pays once enough of the guitar is covered.
    if (!isPaintingKey(key)) payFirstChoiceReward(key);
    playItemSound();
    if (!isPaintingKey(key)) addItemParticle();
    changeClothes(_currentCategory, index);
    MakeUpLayer::itemClick(grid, index);
}

void GuitarDiyScene::playItemSound() {
    // The number completes kItemSound: 3 plays sounds/ui/guitar_button3.mp3.
    const int r = NodeHelper::getInstance()->randomI(1, 4);
    QVAudioUtil::getInstance()->playEffect(format(kItemSound, r).c_str(), false);
}

void GuitarDiyScene::addItemParticle() {
    if (!_makeUpModel) return;
    // Added to the guitar itself at depth 99, above the top bone at 50, so the burst is drawn over
    // the body and moves with it.
    ItemUnlockFlow::addParticle(_makeUpModel, ItemUnlockFlow::randomChoiceBurst(), kItemParticlePoint, kParticleZ);
}

bool GuitarDiyScene::changeClothes(const std::string& category, long index) {
    // The adapter is told of the choice before the base layer handles the change.
    if (_adapter) _adapter->setChoose(index);
    return MakeUpLayer::changeClothes(category, index);
}

bool GuitarDiyScene::payFirstChoiceReward(const std::string& key) {
    // emplace reports false when the key is already in the map, so test and record happen in one
    // step. The first sticker pays and returns true; the second finds its key and returns false
    // without paying.
    if (!_rewardedKeys.emplace(key, true).second) return false;
    payFirstUseReward(kModuleName, kUseCountTotal, Vec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f));
    return true;
}

void GuitarDiyScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    // Press and move phases are dropped, so a button acts once, on release.
    if (phase != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    if (name == "btn_map") {
        leaveToMap(kModuleName);
    } else if (name == "btn_next") {
        GameData::getInstance()->setFinishModuleTask(true);
        ModuleSettlementLayer::showInNode(this, [this] { finishSequence(); });
    } else if (name == "btn_done") {
        if (_buttonLayer) _buttonLayer->showPreview();
        // The move has an absolute target, as does the one back for btn_pre, so repeated taps
        // cannot push the guitar further than the two fixed points.
        if (_makeUpModel) _makeUpModel->runAction(engine::MoveTo::create(kPreviewSeconds, previewPoint()));
    } else if (name == "btn_pre") {
        if (_buttonLayer) _buttonLayer->hidePreview();
        if (_makeUpModel) _makeUpModel->runAction(engine::MoveTo::create(kPreviewSeconds, modelPoint()));
    }
}

void GuitarDiyScene::finishSequence() {
    finishToMap(kModuleName, kFinishedKey);
}

bool GuitarDiyScene::onBackKeyDown() {
    leaveToMap();
    return true;
}

void GuitarDiyScene::onEnter() {
    MakeUpLayer::onEnter();
    playTimeline(kDefaultTimeline);
    addChild(NoBannerNode::create());
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
    // Registration and the analytics event are opened here and closed in onExit; the two methods
    // have to stay a pair, or the manager would keep a pointer to a scene that has gone.
    QVRewardManager::getInstance()->addDelegate(this);
}

void GuitarDiyScene::onEnterTransitionDidFinish() {
    MakeUpLayer::onEnterTransitionDidFinish();
    if (_buttonLayer) _buttonLayer->playEnterAction();
    _tabChosen = false;
    // Opens the shape tab when the intro has ended. The callback is installed before the play call
    // below, and _tabChosen starts false so that only taps from now on count.
    if (engine::editor::ActionTimeline* timeline = getActionTimeLine()) {
        // The timeline is the layer's: the callback cannot outlive it.
        timeline->setLastFrameCallFunc([this, timeline] {
            // Another timeline (a standby tab, the preview) ending first is not the intro's end.
            const engine::editor::AnimationInfo* intro = timeline->getAnimationInfo(kPopupIn);
            // The running timeline is recognised by its start and end frames. If the layout has no
            // timeline of that name, intro is null and the first ending counts as the intro's.
            if (intro && (timeline->getStartFrame() != intro->startIndex || timeline->getEndFrame() != intro->endIndex))
                return;
            timeline->clearLastFrameCallFunc();
            if (!_tabChosen) selectTab(kShape);
        });
        timeline->play(kPopupIn, false);
    }
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
}

void GuitarDiyScene::onExit() {
    QVRewardManager::getInstance()->removeDelegate(this);
    // Saved before the base class handles the exit, while the guitar and its decoration are still
    // in place.
    saveGuitarRender();
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
    // Undoes the multiple touch that addSticker switched on, which would otherwise stay on outside
    // this scene.
    QVSystemFunction().setMultipleTouchEnabled(false);
    MakeUpLayer::onExit();
}

void GuitarDiyScene::saveGuitarRender() {
    if (!_makeUpModel) return;
    // These bones are hidden just before the capture so that the belt does not appear in the saved
    // picture.
    for (const char* bone : {kBeltBone1, kBeltBone2, kLdBone}) NodeHelper::getInstance()->hideBone(_makeUpModel, bone);
    const std::string path = renderPath();
    engine::RenderTexture* target = NodeHelper::getInstance()->captureNodeImage(_makeUpModel);
    // newImage hands over an image this method owns, hence the release further down. A missing
    // target and a failed read both end as null and share one error path, which leaves the old
    // file alone.
    engine::Image* image = target ? target->newImage(true) : nullptr;
    if (!image) {
        ENGINE_LOGE("GuitarDiyScene: the guitar could not be drawn; %s keeps its old picture", path.c_str());
        return;
    }
    // The save writes beside the file and renames: a failed or interrupted write keeps the old one.
    if (!image->saveToFile(path, false))
        ENGINE_LOGE("GuitarDiyScene: %s could not be written; it keeps its old picture", path.c_str());
    image->release();
    // The next reader (the dress-up model) must load the new picture, not a cached one.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
}

void GuitarDiyScene::onRewardAdsStateChanged() {
    // The refresh makes the grid draw its items again under the new advert state.
    if (_grid) _grid->refresh();
}

void GuitarDiyScene::onRewardAdsPlayed(const std::string&, int code, bool skip, const std::string& rewardName,
                                       int rewardIndex, int) {
    const ItemUnlockFlow::Request granted = _unlock.takeOutcome(this, code, skip, rewardName, rewardIndex);
    // Outcomes that do not grant an item end here. For an item the grid is refreshed first, then
    // the choice goes back through itemClick, so it takes the same route as a tap. Index 0 names
    // no item and is not applied.
    if (granted.kind != ItemUnlockFlow::Kind::Item) return;
    if (_grid) _grid->refresh();
    // Bought either way; put on only while its category is the one shown.
    if (rewardIndex != 0 && _adapter && _adapter->getType() == rewardName && _grid && _grid->isVisible())
        itemClick(_grid, rewardIndex);
}

// Painting and stickers

namespace {

// Shape 2 uses 2_3.png as the shared outline and for ordinary canvases, and 2_2.png for the tool
// tagged as front.
const char* const kShapeBackPicture = "ui/guitar/guitar_shape/%d_3.png";
const char* const kShapeFrontPicture = "ui/guitar/guitar_shape/%d_2.png";
const char* const kFrontToolTag = "front";
const char* const kSmearHint = "res/smear.csb";
const char* const kSmearAnimation = "smear";
const char* const kZoomHint = "res/zoom.csb";
const char* const kZoomAnimation = "zoom";
// Where the paint counts towards the first-choice reward, in design units beside the guitar.
const engine::Rect kCoverageRect(0.f, 230.f, 300.f, 450.f);
const Vec2 kStickerStart(-50.f, -300.f);
const Vec2 kStickerRest(-50.f, -100.f);
const float kStickerStartScale = 1.3f;
// Set on a sticker shrinking away: tab changes must not give it its touch back.
const int kLeavingStickerTag = 0x6c76;

// A colour channel of the colour table: its leading decimal number (none gives 0), kept to
// 0..255 so that a value just past the top stays bright instead of wrapping round to dark.
uint8_t colorChannel(const char* cell) {
    // Examples: "300" reads as 300 and is kept to 255, "-5" becomes 0, "12abc" gives 12, and a
    // null cell gives 0.
    const long value = cell ? std::strtol(cell, nullptr, 10) : 0;
    return static_cast<uint8_t>(std::clamp(value, 0L, 255L));
}

// The world box of a node's own rectangle (its content size).
engine::Rect worldBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // The result is an upright box around the transformed rectangle, so for a rotated node it is
    // larger than the node itself.
    return node->getNodeToWorldAffineTransform().applyToRect(engine::Rect(0.f, 0.f, size.width, size.height));
}

// A sticker that measures where it may rest at the moment it is let go: the area layer's world
// box then, since the preview slides the guitar (and its stickers) across the screen.
class GuitarSticker : public DecoSprite {
public:
    static GuitarSticker* create(const std::string& path, engine::Node* area) {
        auto* sticker = new GuitarSticker();
        if (!sticker->init(path)) {
            delete sticker;
            return nullptr;
        }
        sticker->_area = area;
        // Without an area the sticker keeps whatever rectangle init gave it, and touchEnded does
        // not measure again.
        if (area) sticker->setactiveRect(worldBox(area));
        sticker->autorelease();
        return sticker;
    }
    void touchEnded(engine::Touch* touch, engine::Event* event) override {
        // Has to precede the base call, so that the release is judged against the guitar's present
        // place and not the one at creation.
        if (_area) setactiveRect(worldBox(_area));
        DecoSprite::touchEnded(touch, event);
    }

private:
    // A counted reference: the area layer stays alive as long as a sticker still measures against
    // it.
    engine::RefPtr<engine::Node> _area;
};

}  // namespace

void GuitarDiyScene::initDecoGuitarLayer() {
    _stickerClip = engine::ClippingNode::create();
    _patternClip = engine::ClippingNode::create();
    // Also attaches both new clips to the guitar. When the bone or the picture is missing it
    // returns early, and the loop below catches the unattached clips.
    setClippingNode(_shapeIndex);
    // Created without a picture; it stays blank until addPattern gives it a texture.
    _patternSprite = engine::Sprite::create();
    _patternClip->addChild(_patternSprite, kClipContentZ);
    // Clips that found no guitar to join die with the scene instead of leaking.
    for (engine::Node* clip : {static_cast<engine::Node*>(_stickerClip), static_cast<engine::Node*>(_patternClip)}) {
        if (!clip->getParent()) addToContentLayer(clip, kPatternClipZ);
    }
}

// Applies a body shape in two parts: cut both clips by the new outline, then reset the painting
// canvases. The checks for clips, bone and picture all come before the first change, so a failed
// call leaves the previous shape complete.
void GuitarDiyScene::setClippingNode(int32_t shape) {
    if (!_stickerClip || !_patternClip) return;
    engine::Bone* top = _makeUpModel ? _makeUpModel->getBone(kShapeBone1) : nullptr;
    if (!top) {
        ENGINE_LOGE("GuitarDiyScene: the guitar has no bone %s; shape %d is not applied", kShapeBone1, shape);
        return;
    }
    const std::string back = format(kShapeBackPicture, shape);
    engine::Sprite* stencil = engine::Sprite::create(back);
    if (!stencil) {
        ENGINE_LOGE("GuitarDiyScene: no shape picture %s; the guitar keeps shape %s", back.c_str(),
                    _shapeStencil ? "it had" : "none");
        return;
    }
    // One stencil for both clips: the pattern and the stickers are cut by the same outline.
    _shapeStencil = stencil;
    // The bone's position is taken within the armature, which is also the clips' parent, so it can
    // be used as their position unchanged.
    const Vec2 at(top->getWorldInfo()->x, top->getWorldInfo()->y);
    const std::pair<engine::ClippingNode*, int> clips[] = {{_stickerClip, kStickerClipZ}, {_patternClip, kPatternClipZ}};
    for (const auto& [clip, z] : clips) {
        clip->setContentSize(stencil->getContentSize());
        clip->setStencil(stencil);
        // Content is drawn where the outline's alpha is above one half, which cuts along the drawn
        // shape and not along the picture's rectangle.
        clip->setAlphaThreshold(kStencilThreshold);
        clip->setPosition(at);
        if (clip->getParent() != _makeUpModel) {
            // Holds the clip while it has no parent; removal may drop the last reference before
            // the guitar takes it. The reparenting happens once, since later shapes find the clip
            // in place.
            engine::RefPtr<engine::ClippingNode> keep(clip);
            clip->removeFromParentAndCleanup(false);
            _makeUpModel->addChild(clip, z);
        }
    }
    // A new shape starts from a clean body: every painting canvas shows the shape's own picture.
    for (Tool* tool : _tools) {
        auto* logic = dynamic_cast<Logic_SmearClippingBone*>(tool->getLogic());
        SmearClippingBone* canvas = logic ? logic->getCanvas() : nullptr;
        // Tools without this kind of painting logic have no canvas to reset and are skipped.
        if (!canvas) continue;
        const std::string path = tool->getToolTag() == kFrontToolTag ? format(kShapeFrontPicture, shape) : back;
        canvas->clear(0.f, 0.f, 0.f, 0.f);
        // Target and stencil are both set before drawSelf, so the canvas is drawn from the new
        // picture. The target stays at the shape picture until targetMaterial or targetColor
        // replaces it.
        logic->setTarget(path);
        logic->setStencil(engine::Sprite::create(path));
        canvas->drawSelf();
    }
}

Tool* GuitarDiyScene::loadToolWithIndex(int64_t index) {
    // An index outside the list gives null, which selectTab reports; a short tool table therefore
    // costs the painting tab its tool, not the scene.
    if (index < 0 || index >= static_cast<int64_t>(_tools.size())) return nullptr;
    Tool* tool = _tools.at(static_cast<size_t>(index));
    // The tool joins the content layer on its first use only; later visits find it there and just
    // register and activate it again.
    if (!tool->getParent()) addToContentLayer(tool, 0, 0);
    ToolManager* manager = ToolManager::getInstance();
    manager->registerTool(tool);
    // Coverage reporting is switched on again at every load, even after the tool has paid. A
    // second payment is still refused, because payFirstChoiceReward remembers the key.
    toolAdded(tool);
    manager->enterActive(tool);
    const Vec2 rest = tool->getPositionAfterAnimation();
    // A tool that already acts from its resting place skips the one second bounce.
    if (tool->getActionPos() != rest) {
        tool->runAction(engine::Sequence::create(engine::EaseBounceIn::create(engine::MoveTo::create(1.f, rest)),
                                                 engine::CallFunc::create([] {}), nullptr));
    }
    return tool;
}

void GuitarDiyScene::toolAdded(Tool* tool) {
    tool->setPrecentEnable(true);
    tool->setPrecentDelegate([this](Tool* t, float fraction) { toolPrecentCallback(t, fraction); });
    // Placed as the guitar is: the design offset once.
    const Vec2 origin = CFVec2(kCoverageRect.origin.x, kCoverageRect.origin.y, false, true);
    tool->setPrecentRect(engine::Rect(origin, rigFramework::CFSize(kCoverageRect.size)));
}

void GuitarDiyScene::toolPrecentCallback(Tool* tool, float fraction) {
    // The threshold itself counts: with 0.3 required, 0.29 goes on waiting and 0.3 pays.
    if (!tool || fraction < kRewardCoverage) return;
    // Switched off before paying, so further strokes do not report again until the tool is loaded
    // anew.
    tool->setPrecentEnable(false);
    payFirstChoiceReward(tool->getToolTag());
}

void GuitarDiyScene::playSmearHint() {
    engine::Node* hint = NodeHelper::getInstance()->loadRunCSBAction(
        kSmearHint, kSmearAnimation, true, [](engine::Node* root, engine::editor::ActionTimeline*) { root->removeFromParent(); });
    if (!hint) return;  // the helper logged the layout
    // The hint lives in the UI layer, not under the guitar, so it takes a copy of the guitar's
    // position and does not follow it afterwards.
    if (_makeUpModel) hint->setPosition(_makeUpModel->getPosition());
    addToUILayer(hint, 0, 0);
}

void GuitarDiyScene::loadColors() {
    // Emptied first, so an unreadable table leaves no entries and colorAt answers white for every
    // index.
    _colors.clear();
    CSVParse* table = CSVParse::create(kColorTable, false);
    if (!table) {
        ENGINE_LOGE("GuitarDiyScene: the colour table %s cannot be read; every colour paints white", kColorTable);
        return;
    }
    // Row 0 is skipped, so row n lands in entry n - 1, the one colorAt reads for item n. Dropping
    // a row in this loop would shift every later colour by one.
    for (uint32_t row = 1; row < table->getRows(); ++row) {
        _colors.emplace_back(colorChannel(table->getDatas(row, "r")), colorChannel(table->getDatas(row, "g")),
                             colorChannel(table->getDatas(row, "b")), 255);
    }
}

void GuitarDiyScene::addPattern(const std::string& path) {
    // The one pattern sprite changes its texture, so a new pattern replaces the old, whereas each
    // sticker is a new node on top of those already there.
    if (_patternSprite) _patternSprite->setTexture(path);
}

void GuitarDiyScene::addSticker(const std::string& path) {
    if (!_stickerClip) return;
    // Lets two fingers work on a sticker at once; onExit turns it off again.
    QVSystemFunction().setMultipleTouchEnabled(true);
    GuitarSticker* sticker = GuitarSticker::create(path, _stickerAreaLayer);
    if (!sticker) {
        ENGINE_LOGE("GuitarDiyScene: no sticker picture %s", path.c_str());
        return;
    }
    if (_stickerAreaLayer) _stickerArea = sticker->getActiveRect();
    sticker->_deleteCallback = [this](engine::Ref* sender) { deleteStickerSprite(sender); };
    sticker->setMaxScale(kStickerMaxScale);
    sticker->setMinScale(kStickerMinScale);
    sticker->setTouchEnable(true);
    sticker->setPosition(CFVec2(kStickerStart.x, kStickerStart.y, false, false));
    _stickerClip->addChild(sticker, kClipContentZ);
    sticker->setScale(kStickerStartScale);
    // The sticker glides to its resting point, then settles from 1.3 to normal size with an
    // elastic bounce. The sequence runs on the sticker itself, so the pointer captured in the last
    // step is valid whenever that step runs.
    sticker->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, kStickerRest),
        engine::EaseElasticOut::create(engine::ScaleTo::create(1.5f, 1.f), 0.3f),
        engine::CallFunc::create([this, sticker] {
            // The hint appears for the first sticker that finishes its entrance. The flag drops
            // before the layout is loaded, so a failed load is not tried again for the next
            // sticker.
            if (!_zoomHint) return;
            _zoomHint = false;
            engine::Node* hint = NodeHelper::getInstance()->loadRunCSBAction(
                kZoomHint, kZoomAnimation, false,
                [](engine::Node* root, engine::editor::ActionTimeline*) { root->removeFromParent(); });
            if (!hint) return;  // the helper logged the layout
            // The sticker's centre, for example (100, 50) for a picture of 200 by 100, is carried
            // through world space into this layer. The hint is added here and not to the sticker,
            // so the guitar's outline does not cut it.
            const engine::Size size = sticker->getContentSize();
            hint->setPosition(convertToNodeSpace(sticker->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f))));
            addChild(hint, kZoomHintZ);
        }),
        nullptr));
}

void GuitarDiyScene::deleteStickerSprite(engine::Ref* sender) {
    auto* sticker = dynamic_cast<DecoSprite*>(sender);
    if (!sticker) return;
    // Off before the shrink: a touch taken on the vanishing sticker would never be let go, and
    // its held selection would lock every other sticker.
    sticker->setTouchEnable(false);
    // The tag lasts through the shrink, during which the sticker is still a child of the clip and
    // setStickerTouchEnable can meet it.
    sticker->setTag(kLeavingStickerTag);
    // The scaling is relative, so it works from any size: a sticker enlarged to 2 ends at 0.02
    // before it is removed.
    sticker->runAction(engine::Sequence::create(engine::ScaleBy::create(0.2f, 0.01f), engine::RemoveSelf::create(), nullptr));
}

void GuitarDiyScene::setStickerTouchEnable(bool on) {
    if (!_stickerClip) return;
    // Children that are not stickers fail the cast and are passed over, as are those marked as
    // leaving.
    for (engine::Node* child : _stickerClip->getChildren()) {
        auto* sticker = dynamic_cast<DecoSprite*>(child);
        if (sticker && sticker->getTag() != kLeavingStickerTag) sticker->setTouchEnable(on);
    }
}
