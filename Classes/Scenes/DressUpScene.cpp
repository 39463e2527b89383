/*
 * Runs the dressing scene: a box picks a category, the grid lists its items, and a tap on a cell
 * that passes the unlock check plays a reaction on the skeleton and goes on to
 * DressLayer::itemClick. Control runs from onCheckBoxClick through showGrid and changeGridData to
 * the grid, then from the grid's callback through itemClick to applyItem. A watched video returns
 * later through onRewardAdsPlayed and enters itemClick again. GameData holds the skeleton and the
 * index worn per category, so both outlast this layer. The model's sideways position has to stay
 * in step with _panelOpen, since moveModel only makes relative moves.
 */
#include "DressUpScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameData.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "ModuleSettlementLayer.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "RigResolution.h"
#include "SpineUtils.h"
#include "UIButtonLayer.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;
using rigFramework::CFVec2;
using rigFramework::SCREEN_SIZE;

namespace {

const char* const kLockPicture = "ui/public/lock.png";
const char* const kRewardPicture = "ui/public/lock_getfree.png";
const char* const kSunPicture = "ui/public/lock_sun.png";
const char* const kSelectPicture = "ui/public/icon_select.png";
const char* const kEyeFolder = "ui/makeup/eye/";
const char* const kIdle = "dress1";
const char* const kReaction = "dress";  // dress2, dress3
const int kWorstFans = 4;
const float kGridSlide = 150.f;
const float kGridSlideSeconds = 0.25f;
const float kGridScrollSeconds = 0.5f;
const float kGridHideSeconds = 0.5f;
const float kBoxScrollSeconds = 0.2f;
const float kButtonLockSeconds = 0.5f;
const float kModelDesignX = 320.f;
const float kModelScale = 1.15f;
const float kModelEntrySeconds = 0.1f;
const float kGridHeightMargin = 40.f;
const float kGridOffsetX = 25.f;
const float kGridRowSpacing = 10.f;

// One row per category: the particle to play and each spot where it bursts. Several spots give
// several bursts, as with "earings", which has one for each of its two points.
struct CategoryEffect {
    const char* category;
    const char* particle;
    std::vector<Vec2> at;  // model coordinates
};

// "guitar" has no row here, so choosing a guitar adds no particle.
const std::vector<CategoryEffect>& categoryEffects() {
    static const std::vector<CategoryEffect> effects = {
        {"hair", DressUpScene::kStarParticle, {Vec2(0, 700)}},
        {"top", DressUpScene::kStarParticle, {Vec2(-20, 520)}},
        {"coat", DressUpScene::kStarParticle, {Vec2(0, 520)}},
        {"bottoms", DressUpScene::kStarParticle, {Vec2(0, 450)}},
        {"dress", DressUpScene::kStarParticle, {Vec2(-50, 450)}},
        {"socks", DressUpScene::kStarParticle, {Vec2(0, 200)}},
        {"handbag", DressUpScene::kBlingParticle, {Vec2(100, 220)}},
        {"necklace", DressUpScene::kBlingParticle, {Vec2(0, 600)}},
        {"shoes", DressUpScene::kBlingParticle, {Vec2(0, 100)}},
        {"headwear", DressUpScene::kBlingParticle, {Vec2(0, 700)}},
        {"bracelet", DressUpScene::kBlingParticle, {Vec2(100, 540)}},
        {"earings", DressUpScene::kBlingParticle, {Vec2(-55, 650), Vec2(30, 650)}},
    };
    return effects;
}

// The node's box in world coordinates.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    // The two corners can swap when the node or a parent is flipped by a negative scale. Taking
    // the minimum and the absolute difference keeps the width and height positive.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace

// These names serve three ends and must match: the names of the check boxes in the layout, the
// category keys in GameData, and the prefixes of the numbered skeleton slots.
const std::vector<std::string>& DressUpScene::categories() {
    static const std::vector<std::string> names = {"hair",  "headwear", "earings", "necklace", "top",   "bottoms",
                                                   "coat",  "socks",    "shoes",   "bracelet", "dress", "guitar"};
    return names;
}

// A plain static function, because replaceModel hands its address to changedByIndexData. "eye" is
// answered here although it is not among categories(), as the eye is taken from the make-up and
// not picked in this scene.
std::string DressUpScene::rootPathFor(const std::string& category) {
    if (category == "eye" || category == "headwear" || category == "necklace" || category == "earings")
        return "ui/makeup";
    return "ui/dress";
}

std::string DressUpScene::guitarRenderPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kRenderFile;
}

engine::Scene* DressUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (DressUpScene* layer = create()) scene->addChild(layer);
    return scene;
}

DressUpScene* DressUpScene::create() {
    auto* layer = new DressUpScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init failed was never autoreleased, so it is deleted directly.
    delete layer;
    return nullptr;
}

DressUpScene::~DressUpScene() = default;

bool DressUpScene::init() {
    if (!initWithCSBFile(kLayout)) return false;
    // The load can report success and still leave no root node. The box and scroll view searches
    // start from that root, so creation fails here.
    if (!getRootNode()) {
        ENGINE_LOGE("DressUpScene: the layout %s did not load; no boutique", kLayout);
        return false;
    }
    setBackground(kBackground);
    playTimeline(kDefaultTimeline);
    initUi();
    return true;
}

// The model

void DressUpScene::initModel() {
    GameData* data = GameData::getInstance();
    const int32_t id = data->getModeId();
    if (!data->getDressModel()) {
        engine::SkeletonAnimation* made = engine::SkeletonAnimation::createWithJsonFile(kSkeletonFile, kAtlasFile, 1.f);
        if (!made) {
            ENGINE_LOGE("DressUpScene: the model %s did not load; the boutique has no band member", kSkeletonFile);
            return;
        }
        data->setDressModel(made);
    }
    _skeleton = data->getDressModel();
    // Reused from an earlier visit: it leaves that scene's layer (and the actions it ran there).
    if (_skeleton->getParent()) _skeleton->removeFromParent();
    _skeleton->stopAllActions();
    _skeleton->setScale(kModelScale);
    _skeleton->setSkin(std::to_string(id));
    _skeleton->setPosition(CFVec2(kModelDesignX, 0.f, false, true));
    // The panel starts open (_panelOpen is true), so the model begins kModelShift to the left of
    // its placed spot: design x 320 becomes 250 when the units are equal. Closing the panel moves
    // it back by the same 70.
    _skeleton->runAction(engine::MoveBy::create(kModelEntrySeconds, Vec2(-kModelShift, 0.f)));
    _skeleton->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    addToContentLayer(_skeleton, 0, 0);
    _skeleton->setAnimation(0, kIdle, true);
    _skeleton->setSkin("model" + std::to_string(id));
}

// Brings the model in line with GameData: recorded clothes first, then the make-up face or the
// plain brow, then the guitar picture. It needs the skeleton from initModel and does nothing
// without one.
void DressUpScene::replaceModel() {
    if (!_skeleton) return;
    GameData* data = GameData::getInstance();
    // Hidden before the recorded clothes go on, so that this step cannot undo a slot which
    // changedByIndexData shows.
    for (const char* slot : {"top_2", "dress_2", "dress_5"}) data->setSlotsVisiable(_skeleton, slot, false);
    data->changedByIndexData(_skeleton, &DressUpScene::rootPathFor);

    // With a make-up sprite the whole face is shown as one picture in slot "w", and the separate
    // brow is hidden so that it does not lie over the painted one.
    if (engine::Sprite* makeUp = data->getMakeUpSprite()) {
        data->setSlotsVisiable(_skeleton, "brow", false);
        data->setSlotsVisiable(_skeleton, "w", true);
        if (engine::Sprite* face = getScaleSprite(makeUp, 1.f)) SpineUtils::changeDisplay(_skeleton, "w", face->getTexture());
        _eye = data->getIndexByType("eye");
        if (_eye == 0) _eye = 1;
        SpineUtils::changeDisplay(_skeleton, "model_f_eye", kEyeFolder + std::to_string(_eye) + ".png");
    } else {
        data->setSlotsVisiable(_skeleton, "brow", true);
        SpineUtils::changeDisplay(_skeleton, "brow", kBrowPicture);
    }

    // Seeds the remembered pair from the record, so the first top or bottoms picked in this visit
    // brings back the partner worn earlier.
    _savedTop = data->getIndexByType("top");
    _savedBottoms = data->getIndexByType("bottoms");

    // All guitar slots stay hidden until applyItem handles a guitar. The picture is still put on
    // "guitardiy" below, so it is ready when item 1 shows that slot.
    for (const char* slot : {"guitar_1", "guitar_2", "guitar_3", "guitardiy"}) data->setSlotsVisiable(_skeleton, slot, false);
    const std::string render = guitarRenderPath();
    engine::RefPtr<engine::Texture2D> painted;
    if (engine::FileUtils::getInstance()->isFileExist(render)) {
        // Read afresh: the workshop rewrites the file on every visit.
        engine::RefPtr<engine::Image> image = engine::Image::create();
        if (image->initWithImageFile(render)) painted = engine::Texture2D::createWithImage(image.get());
        if (!painted) ENGINE_LOGW("DressUpScene: %s does not load; the default guitar is shown", render.c_str());
    }
    if (painted)
        SpineUtils::changeDisplay(_skeleton, "guitardiy", painted.get());
    else
        SpineUtils::changeDisplay(_skeleton, "guitardiy", kDefaultGuitar);
}

engine::Sprite* DressUpScene::getScaleSprite(engine::Sprite* sprite, float scale) {
    if (!sprite) {
        ENGINE_LOGE("DressUpScene: no sprite given to draw scaled");
        return nullptr;
    }
    return drawScaled(sprite, scale, "the make-up face");
}

void DressUpScene::setSlotsAlpha(const std::string& category, float alpha) {
    if (!_skeleton) return;
    // Slots are counted from 1 without a known total, so the numbering must have no gap: with
    // top_1, top_2 and top_4, the loop stops at the missing top_3 and top_4 keeps its alpha.
    for (int i = 1;; ++i) {
        engine::spSlot* slot = _skeleton->findSlot(category + "_" + std::to_string(i));
        if (!slot) break;
        slot->color.a = alpha;
    }
}

// Applies the outfit rules, then records and puts on the item. Example: a dress is worn, _savedTop
// is 2 and _savedBottoms is 5. Picking top 3 hides the dress and records it as 0, sets _savedTop
// to 3, puts on and records bottoms 5, then records and puts on top 3.
void DressUpScene::changeClothesWithSpine(const std::string& category, long index, bool hideMissing) {
    GameData* data = GameData::getInstance();
    if (category == "dress") {
        // The dress clears the recorded top and bottoms but leaves _savedTop and _savedBottoms
        // alone. Those two are what lets a later top or bottoms bring its partner back.
        setSlotsAlpha("top", 0.f);
        setSlotsAlpha("bottoms", 0.f);
        data->insertIndexData("top", 0);
        data->insertIndexData("bottoms", 0);
    } else if (category == "top" || category == "bottoms") {
        setSlotsAlpha("dress", 0.f);
        data->insertIndexData("dress", 0);
        const bool top = category == "top";
        (top ? _savedTop : _savedBottoms) = index;
        const std::string other = top ? "bottoms" : "top";
        const int64_t saved = top ? _savedBottoms : _savedTop;
        // The base version is named on purpose. Calling this override for the partner would enter
        // the same branch again, which would call it for the first piece, and so on without end.
        DressLayer::changeClothesWithSpine(other, static_cast<long>(saved), false);
        data->insertIndexData(other, saved);
    } else if (category == "headwear") {
        setSlotsAlpha("headwear", 0.f);
    }
    data->insertIndexData(category, index);
    DressLayer::changeClothesWithSpine(category, index, hideMissing);
}

// The grid

void DressUpScene::initGridAndAdapter() {
    engine::Node* frame = getRootNode() ? getRootNode()->seekByName(kGridNode) : nullptr;
    if (!frame) ENGINE_LOGE("DressUpScene: no %s in %s; the boutique has no item grid", kGridNode, kLayout);
    if (!_grid && frame) {
        const engine::Size size = frame->getContentSize();
        // The grid is shorter than its frame by the margin: a frame 600 high gives a grid 560
        // high. It is centred in the frame and shifted right by kGridOffsetX.
        _grid = GridView::create(engine::Size(size.width, size.height - kGridHeightMargin));
        if (_grid) {
            _grid->setAnchorPoint(Vec2(0.5f, 0.5f));
            _grid->setPosition(Vec2(size.width * 0.5f + kGridOffsetX, size.height / 2.f + 1.f));
            frame->addChild(_grid);
            _grid->setDirection(GridView::VERTICAL, 1);
            _grid->setVSpace(kGridRowSpacing);
            _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
        }
    }
    if (!_grid) return;
    // The grid and the adapter are each made only when absent, so a repeated call just reloads the
    // "top" items. The adapter made here is an IRCAdapter, which the downcasts in itemClick and
    // onCheckBoxClick rely on.
    if (!_adapter) {
        _adapter = IRCAdapter::createWithFiles(_grid, kLockPicture, kRewardPicture, kSunPicture, kSelectPicture);
        if (_adapter) static_cast<IRCAdapter*>(_adapter.get())->setSelectedZorder(-1);
    }
    changeGridData("top");
}

void DressUpScene::changeGridData(const std::string& category) {
    DressLayer::changeGridData(category);
    if (!_adapter) return;
    // The marker names what the model wears, not a priced item only looked at.
    // Nothing worn (0) shows no marker.
    _adapter->setChoose(GameData::getInstance()->getIndexByType(category));
}

// Has three cases: a hidden grid is filled and popped up, a resting grid slides out and back with
// its data swapped halfway, and a grid already sliding only gets new data. Hidden is tested first,
// as a slide would not make the grid visible.
void DressUpScene::showGrid() {
    if (!_grid) return;
    if (!_grid->isVisible()) {
        changeGridData(_currentCategory);
        playTimeline(kPopupIn);
        popGrid();
        return;
    }
    // No second slide is started on top of the first. The running one reads _currentCategory when
    // it reaches its midpoint, so quick taps on several boxes end with the last one shown.
    if (_gridSliding) {
        changeGridData(_currentCategory);
        return;
    }
    _gridSliding = true;
    // The two moves cancel out, +150 then -150, so the grid ends where it began after half a
    // second. The swap sits between them, and the flag is cleared only after the way back.
    _grid->runAction(engine::Sequence::create(
        engine::MoveBy::create(kGridSlideSeconds, Vec2(kGridSlide, 0.f)),
        engine::CallFunc::create([this] { changeGridData(_currentCategory); }),
        engine::MoveBy::create(kGridSlideSeconds, Vec2(-kGridSlide, 0.f)), engine::CallFunc::create([this] {
            _gridSliding = false;
            _grid->scrollToLeftAndTop(kGridScrollSeconds, true);
        }),
        nullptr));
}

// Callers must have checked _grid. The jump to the end takes no time, and the scroll back to the
// start is the visible part.
void DressUpScene::popGrid() {
    _grid->setVisible(true);
    _grid->scrollToRightAndBottom(0.f, true);
    _grid->scrollToLeftAndTop(kGridScrollSeconds, true);
}

void DressUpScene::hideGrid() {
    if (!_grid || !_grid->isVisible()) return;
    playTimeline(kPopupOut);
    // The grid stays visible for half a second while the closing timeline plays. Hiding it at once
    // would make the items vanish before the panel has left.
    NodeHelper::getInstance()->delayInvoked(
        kGridHideSeconds, [this] { if (_grid) _grid->setVisible(false); }, this);
}

// Checks the tap, lets the unlock flow decide, and goes on to applyItem only when the item may be
// worn now.
void DressUpScene::itemClick(GridView* grid, long index) {
    if (!_adapter) {
        ENGINE_LOGE("DressUpScene: item %ld chosen without a grid adapter", index);
        return;
    }
    auto* adapter = static_cast<IRCAdapter*>(_adapter.get());
    // A stale index (a cell of a category shown before) or a lost cell names no item.
    if (index < 1 || index > adapter->getCount() || !adapter->getItem(index - 1)) {
        ENGINE_LOGW("DressUpScene: item %ld is not a cell of %s (%lld cells); ignored", index, adapter->getType().c_str(),
                    static_cast<long long>(adapter->getCount()));
        return;
    }
    // Read before setLastSelected overwrites it, as the comparison below needs the earlier tap.
    // Taps 3, 3 keep the remembered price for the second one; taps 3, 5, 3 drop it at the 5 and
    // again at the last 3.
    const int64_t previous = adapter->getLastSelected();
    adapter->setLastSelected(index);
    const std::string type = adapter->getType();
    // Only a second tap in a row on a priced item buys it.
    if (previous != index) _unlock.forgetPriceUnless(std::string());
    // False means that the item is not put on by this tap. When a video unlocks it later,
    // onRewardAdsPlayed calls itemClick again.
    if (!_unlock.tapItem(this, adapter, grid, type, index)) return;
    applyItem(grid, type, index);
}

void DressUpScene::applyItem(GridView* grid, const std::string& category, long index) {
    if (_skeleton) {
        // The remainder is 0 or 1, so adding 2 picks "dress2" or "dress3". The reaction plays
        // once, and the looping idle is queued behind it; both directions get a mix time so that
        // neither change jumps.
        const std::string reaction = kReaction + std::to_string(std::rand() % 2 + 2);
        _skeleton->setMix(reaction, kIdle, kReactionMix);
        _skeleton->setMix(kIdle, reaction, kReactionMix);
        _skeleton->setAnimation(0, reaction, false);
        _skeleton->addAnimation(0, kIdle, true);
    }
    // emplace reports true only when the category was not yet in the map. Choosing top 2, top 5
    // and then shoes 1 reaches the reward call twice, once for each category.
    if (_rewardedCategories.emplace(category, true).second)
        payFirstUseReward(kModuleName, kUseCountTotal, Vec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f),
                          kWorstFans);
    addCategoryParticles(category);
    QVAudioUtil::getInstance()->playEffect(kClickSound);
    if (category == "guitar" && _skeleton) {
        GameData* data = GameData::getInstance();
        for (const char* slot : {"guitar_1", "guitar_2", "guitar_3"}) data->setSlotsVisiable(_skeleton, slot, true);
        // Item 1 is the player's own guitar from the workshop.
        data->setSlotsVisiable(_skeleton, "guitardiy", index == 1);
    }
    DressLayer::itemClick(grid, index);
}

void DressUpScene::addCategoryParticles(const std::string& category) {
    for (const CategoryEffect& effect : categoryEffects()) {
        if (category != effect.category) continue;
        for (const Vec2& at : effect.at) ItemUnlockFlow::addParticle(_skeleton, effect.particle, at, 0);
    }
}

// Rewarded video

void DressUpScene::onRewardAdsStateChanged() {
    if (_grid) _grid->refresh();
}

// Turns the outcome of a video into an unlock. The code is first reduced to granted or -1: code 5
// for this manager's placement counts as granted, while the same code for another placement
// becomes -1.
void DressUpScene::onRewardAdsPlayed(const std::string& placement, int code, bool skip,
                                     const std::string& rewardName, int rewardIndex, int) {
    // Code 5 is a watched video too; only this manager's own placement unlocks items.
    const bool watched = (code == ItemUnlockFlow::kRewardCodeGranted || code == 5) &&
                         placement == QVRewardManager::kPlacement;
    const ItemUnlockFlow::Request granted =
        _unlock.takeOutcome(this, watched ? ItemUnlockFlow::kRewardCodeGranted : -1, skip, rewardName, rewardIndex);
    // Outcomes that unlock no item end here, so the code below can treat rewardName as a category
    // and rewardIndex as a 1-based cell index.
    if (granted.kind != ItemUnlockFlow::Kind::Item) return;
    if (_grid) _grid->refresh();
    // Bought either way; put on only while its category is the one shown.
    if (_adapter && _adapter->getType() == rewardName) itemClick(_grid, rewardIndex);
}

// The panel and the buttons

void DressUpScene::initUi() {
    _buttons = UIButtonLayer::create(kButtonLayout, true);
    if (_buttons) {
        _buttons->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttons->setDelegate(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
        _buttons->playUIAction(kDefaultTimeline, false);
        addToUILayer(_buttons, kButtonLayerZOrder, 0);
        // A preview clears the view by playing the panel out and hiding the grid. Its end plays
        // the panel in but leaves the grid hidden; popGrid shows it again, from "btn_pre" or from
        // the next category picked.
        _buttons->setPreviewActionCallBack([this](bool started) {
            if (started) {
                playTimeline(kPopupOut);
                if (_grid) _grid->setVisible(false);
            } else {
                playTimeline(kPopupIn);
            }
        });
    }
    // The layout's buttons reach uiClick through onButtonClick, its boxes onCheckBoxClick.
    if (engine::ui::ScrollView* scroll = findScrollView())
        scroll->setScrollBarEnabled(false);
    else
        ENGINE_LOGE("DressUpScene: no %s in %s; the category boxes stay where they are", kScrollView, kLayout);
}

void DressUpScene::onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    uiClick(sender, phase);
}

engine::ui::CheckBox* DressUpScene::findBox(const std::string& name) const {
    return findViewByName<engine::ui::CheckBox>(getRootNode(), name);
}

engine::ui::ScrollView* DressUpScene::findScrollView() const {
    return findViewByName<engine::ui::ScrollView>(getRootNode(), kScrollView);
}

void DressUpScene::playTimeline(const std::string& name) {
    if (engine::editor::ActionTimeline* timeline = getActionTimeLine()) timeline->play(name, false);
}

void DressUpScene::moveModel(float dx, float seconds) {
    if (_skeleton) _skeleton->runAction(engine::MoveBy::create(seconds, Vec2(dx, 0.f)));
}

void DressUpScene::lockScreenFor(float seconds) {
    NodeHelper::getInstance()->lockScreen(getScene());
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(getScene()); }),
                                       nullptr));
}

// Compares both boxes in world coordinates, because the cell and the scroll view have different
// parents. With a view from 100 to 500, a cell starting at 60 moves the container up by 40, and a
// cell ending at 530 moves it down by 30.
void DressUpScene::scrollIntoView(engine::Node* box) {
    engine::ui::ScrollView* scroll = findScrollView();
    if (!scroll || !box) return;
    const engine::Rect view = worldRect(scroll);
    const engine::Rect cell = worldRect(box);
    engine::Node* inner = scroll->getInnerContainer();
    if (!inner) return;
    if (view.getMinY() > cell.getMinY())
        inner->runAction(engine::MoveBy::create(kBoxScrollSeconds, Vec2(0.f, view.getMinY() - cell.getMinY())));
    if (cell.getMaxY() > view.getMaxY())
        inner->runAction(engine::MoveBy::create(kBoxScrollSeconds, Vec2(0.f, view.getMaxY() - cell.getMaxY())));
}

// A box that ends up selected picks its category and opens the panel if needed. A box that ends up
// unselected was the current one tapped again, which toggles the panel.
void DressUpScene::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (!box) return;
    scrollIntoView(box);
    const std::string name = box->getName();
    if (box->isSelected()) {
        _currentCategory = name;
        ENGINE_LOGI("=============>typeNames=%lu", static_cast<unsigned long>(categories().size()));
        // Makes the boxes behave like radio buttons. The tapped box is in the list as well and is
        // cleared with the rest, so it has to be selected again afterwards.
        for (const std::string& other : categories())
            if (engine::ui::CheckBox* each = findBox(other)) each->setSelected(false);
        box->setSelected(true);
        // The model moves only when the panel was closed. Changing category with the panel open
        // must not shift it a second time.
        if (!_panelOpen) {
            playTimeline(kStandbyIn);
            _panelOpen = true;
            moveModel(-kModelShift, kModelShiftSeconds);
        }
        // Item indices start at 1, so 0 matches no cell. Without this reset, item 3 tapped in the
        // old category and item 3 in the new one would count as two taps in a row.
        if (_adapter) static_cast<IRCAdapter*>(_adapter.get())->setLastSelected(0);
        showGrid();
        QVAudioUtil::getInstance()->playEffect(kClickSound);
        return;
    }
    playTimeline(_panelOpen ? kStandbyOut : kStandbyIn);
    _panelOpen = !_panelOpen;
    // Remembered so that "btn_pre" can tick the same box when it opens the panel again.
    _closedCategory = name;
    box->setSelected(false);
    moveModel(kModelShift, kModelShiftSeconds);
}

// Handles the buttons of this layout and of the button layer alike, told apart by node name.
// Acting only on ENDED gives one action per press, not one per touch phase.
void DressUpScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    if (phase != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    if (name == "btn_next") {
        GameData::getInstance()->setFinishModuleTask(true);
        ModuleSettlementLayer::showInNode(this, [this] { finishSequence(); });
    } else if (name == "btn_map") {
        leaveToMap(kModuleName);
    } else if (name == "btn_pre") {
        // Undoes "btn_done". If the panel was open, done moved the model +70 and this moves it
        // -70, with _panelOpen true throughout. If it was closed, the model already stood at +70
        // and done left it there, so this single move also returns it to the open position, and
        // _panelOpen is set to match.
        moveModel(-kModelShift, kModelShiftSeconds);
        if (!_panelOpen) {
            if (engine::ui::CheckBox* box = findBox(_closedCategory)) box->setSelected(true);
            _panelOpen = true;
        }
        if (_grid) popGrid();
        lockScreenFor(kButtonLockSeconds);
    } else if (name == "btn_done") {
        if (_panelOpen)
            moveModel(kModelShift, kModelShiftSeconds);
        else
            playTimeline(kStandbyOutSub);
        lockScreenFor(kButtonLockSeconds);
    }
}

void DressUpScene::finishSequence() {
    QVAudioUtil::getInstance()->playEffect(kDoneSound);
    finishToMap(kModuleName, kFinishedKey);
}

// The life cycle

bool DressUpScene::onBackKeyDown() {
    leaveToMap();
    return true;
}

void DressUpScene::onEnter() {
    DressLayer::onEnter();
    addChild(NoBannerNode::create());
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
    // Paired with removeDelegate in onExit, so video results reach this layer only between
    // entering and leaving.
    QVRewardManager::getInstance()->addDelegate(this);
}

void DressUpScene::onEnterTransitionDidFinish() {
    DressLayer::onEnterTransitionDidFinish();
    // The engine can call this again when the scene returns to the front, so the entry animations
    // are kept to the first time.
    if (_firstEntry) {
        _firstEntry = false;
        if (_buttons) _buttons->playEnterAction();
        playTimeline(kPopupIn);
    }
    if (engine::ui::CheckBox* top = findBox("top")) {
        // Switched off first so that selecting it is a real change even when the layout already
        // shows it ticked.
        top->setSelected(false);
        top->setSelected(true);
        // Only fills an empty category, so one picked earlier is kept.
        if (_currentCategory.empty()) _currentCategory = "top";
    } else {
        ENGINE_LOGE("DressUpScene: no box \"top\" in %s; the panel shows no category picked", kLayout);
    }
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
}

void DressUpScene::onExit() {
    QVRewardManager::getInstance()->removeDelegate(this);
    // The model may already dress another scene (it is kept for the whole run).
    if (_skeleton && _skeleton->getParent() == getContentLayer()) _skeleton->clearTracks();
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
    DressLayer::onExit();
}
