/*
 * Runs a paged make-up screen in which tools from a bar paint on an armature model and a side grid
 * offers items for the tool in use. init clears the shared ToolManager, loads the bar, sets up the
 * animation and builds the remover by hand, while pageChange keeps the page button, the remover's
 * bones and its table in step with the page. Tool touches arrive through toolBegin, toolMove and
 * toolEnd, and grid taps through itemClick, where _unlock decides whether applyItem may run. Video
 * outcomes come back in onRewardAdsPlayed, which lifts a tool's badge or repeats the item tap.
 * onExit hands the finished face to GameData before the base class leaves the stage.
 */
#include "MakeUpScene.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "GameData.h"
#include "GridView.h"
#include "VirtualCurrencyLayer.h"
#include "ShopLayer.h"
#include "OperateLogic.h"
#include "LogicData.h"
#include "LogicCanvas.h"
#include "Logic_10_Type.h"
#include "IRCManager.h"
#include "IRCAdapter.h"
#include "Logic_11_Remover.h"
#include "Logic_12.h"
#include "Logic_MakeUp.h"
#include "ModuleSettlementLayer.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "QVRewardManager.h"
#include "QVSystemFunction.h"
#include "RigResolution.h"
#include "SmearBone.h"
#include "StringHelper.h"
#include "Tool.h"
#include "ToolBean.h"
#include "ToolManager.h"
#include "ToolPageControl.h"
#include "UIButtonLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"

using engine::Vec2;
using rigFramework::CFVec2;
using rigFramework::DESIGN_OFFSET;
using rigFramework::SCREEN_SIZE;

namespace {

const char* const kBackground = "ui/bg/make_bg.png";
const char* const kTablePicture = "ui/public/table.png";
const char* const kGridBackground = "ui/public/make_nail_popup_bg2.png";
const char* const kGridFrame = "ui/public/make_nail_popup_bg1.png";
const char* const kRemoverTablePicture = "ui/public/table_sub.png";
const char* const kButtonLayout = "res/btn_ui.csb";
const char* const kClickSound = "sounds/ui/bt_common.mp3";
const char* const kDoneSound = "sounds/ui/done.mp3";
const char* const kLogicDoneEvent = "logic_done";
const int kTableZOrder = 50;
const int kDotsZOrder = 50;
const int kButtonLayerZOrder = 101;
const int kGridZOrder = 50;
const int kGridFrameZOrder = 100;
const float kGridSlide = 0.15f;
const float kGridHide = 0.35f;
const float kRemoverSlide = 0.15f;
const float kRemoverTableY = 300.f;
const float kModelDrop = 50.f;

// The model's resting place: the middle of the visible area, a little low.
Vec2 modelPoint(float dx = 0.f) {
    // With a SCREEN_SIZE of 640 by 960 and no shift, the point given to CFVec2 is (320, 430). The
    // preview passes a dx of -30, which makes it (290, 430).
    return CFVec2(SCREEN_SIZE.width / 2.f + dx, SCREEN_SIZE.height / 2.f - kModelDrop);
}

// The panel is anchored at the middle of its left edge, so placing that point on the right screen
// edge puts the whole panel just outside the view.
Vec2 gridOutPoint() { return CFVec2(SCREEN_SIZE.width, SCREEN_SIZE.height / 2.f + DESIGN_OFFSET.height); }

}  // namespace

// Bones that replaceModel blanks so that the session starts from a bare face. brow_1 is not among
// them, so the model keeps its brows. The list is built at the first call and shared by reference
// afterwards.
const std::vector<std::string>& MakeUpScene::hiddenBones() {
    static const std::vector<std::string> bones = {
        "headwear_1",   "necklace_1",         "earings_1",       "eyeliner", "bling_eyelash_1", "eyelash_1",
        "eye_shadow_1", "bling_eye_shadow_1", "face_painting_1", "lip_1",    "bling_lip_1",     "blusher_1",
    };
    return bones;
}

// Pages are counted from 1. pageChange and previewChanged both ask here, so a page added to this
// test loses the remover in both places.
bool MakeUpScene::isRemoverHiddenOnPage(int page) { return page == 1 || page == 10 || page == 11; }

// A failed layer still yields a scene, just without a child, so the caller has to be ready for an
// empty screen.
engine::Scene* MakeUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MakeUpScene* layer = create()) scene->addChild(layer);
    return scene;
}

// The layer joins the autorelease pool after a successful init. A failed one is deleted directly,
// which must not happen to an object the pool will release as well.
MakeUpScene* MakeUpScene::create() {
    auto* layer = new MakeUpScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The listener's callback captures this, so it is taken off the dispatcher first. The children go
// before the armature data because the model among them was built from that data.
MakeUpScene::~MakeUpScene() {
    if (_logicDoneListener) getEventDispatcher()->removeEventListener(_logicDoneListener.get());
    _logicDoneListener.reset();
    removeAllChildren();
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureExport);
}

// Returns false when the base set-up fails; missing pictures or a missing tool bar are survived.
// The order matters: the ToolManager is emptied before loadTools fills it again, and initRemover
// comes last because it passes on _makeUpModel and hangs the remover on _removerTable.
bool MakeUpScene::init() {
    if (!MakeUpLayer::initWithNoFile()) return false;
    setBackground(kBackground);
    QVSystemFunction().setMultipleTouchEnabled(false);

    // The manager is a singleton that outlives scenes, so whatever an earlier scene left in it is
    // dropped before this scene's tools are loaded.
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();  // installed again on entering the stage
    manager->registerManager(getContentLayer(), kManagerZOrder);

    _toolBar = loadTools(kToolTable, kBarHeight, kToolBottom);
    if (_toolBar) _toolBar->setTouchLock(false);

    _toolTable = engine::Sprite::create(kTablePicture);
    // An empty sprite stands in for a missing picture, so the tool bar still has a parent and
    // previewChanged still has something to move.
    if (!_toolTable) _toolTable = engine::Sprite::create();
    const engine::Size table = _toolTable->getContentSize();
    // The sprite is placed by its centre, so lifting it by half its height sets its lower edge on
    // the bottom of the screen: a table 200 high gets its centre 100 above the edge.
    _toolTable->setPosition(CFVec2(SCREEN_SIZE.width / 2.f, 0.f) + Vec2(0.f, table.height / 2.f));
    addToContentLayer(_toolTable, kTableZOrder);

    if (_toolBar) {
        _toolBar->setIndicate("ui/public/pages_d.png", "ui/public/pages_s.png");
        _toolBar->setAnchorPoint(Vec2(0.5f, 0.f));
        _toolBar->setPosition(Vec2(table.width / 2.f, 120.f));
        _toolTable->addChild(_toolBar, kDotsZOrder);
        _toolBar->setPage(1);
        prepareBrowPencil();
        // The resting pictures of the first five tools of page 5 sit 9 units below their tools'
        // default origin. A missing tool or picture is skipped.
        for (int position = 1; position <= 5; ++position)
            if (Tool* tool = _toolBar->getTool(5, position))
                if (engine::Sprite* rest = tool->getNormalSprite()) rest->setPosition(tool->getOriginDefault() + Vec2(0.f, -9.f));
    }

    initAnimation();
    initRemover();
    // logic_done reports a finished tool; logicDone sorts out which ones matter. The handle is
    // kept so that the destructor can unregister the callback.
    _logicDoneListener = getEventDispatcher()->addCustomEventListener(
        kLogicDoneEvent, [this](engine::EventCustom* event) { logicDone(event); });
    return true;
}

// Readies the canvas of the first tool on page 2 before it is touched. The canvas is emptied,
// drawn with the logic's own paint path and then given the tool's brush in PAINT mode. If the tool
// has another kind of logic or no canvas, a warning is logged and nothing changes.
void MakeUpScene::prepareBrowPencil() {
    Tool* pencil = _toolBar ? _toolBar->getTool(2, 1) : nullptr;
    if (!pencil) return;
    auto* logic = dynamic_cast<Logic_12*>(pencil->getLogic());
    SmearBone* canvas = logic ? logic->getCanvas() : nullptr;
    if (!canvas) {
        ENGINE_LOGW("MakeUpScene: the first tool of page 2 is no brow pencil with a canvas; it is left as it is");
        return;
    }
    canvas->clearSelf();
    canvas->setTarget(logic->getPaintPath());
    canvas->drawSelf();
    canvas->setPaint(pencil->getToolBean()->brushPath, SmearNode::PAINT);
}

// Converts a rectangle in design units for toolAdded: the corner goes through CFVec2 with its two
// extra flags, the size through CFSize, since a size must not pick up a position's offset.
engine::Rect MakeUpScene::designRect(float x, float y, float width, float height) {
    const Vec2 origin = CFVec2(x, y, false, true);
    const engine::Size size = rigFramework::CFSize(engine::Size(width, height));
    return engine::Rect(origin.x, origin.y, size.width, size.height);
}

// Returns at least 1, even without a bar or with an empty one. pageChange depends on this, because
// std::clamp is undefined when its upper bound lies below the lower one.
int MakeUpScene::lastPage() const {
    const int pages = _toolBar ? _toolBar->getPageCount() : 0;
    return pages > 0 ? pages : 1;
}

// The export is removed and added again so that the armature is built from freshly loaded data. On
// failure _makeUpModel stays null, which is why the methods that use the model test it first.
void MakeUpScene::initModel() {
    auto* data = engine::ArmatureDataManager::getInstance();
    data->removeArmatureFileInfo(kArmatureExport);
    data->addArmatureFileInfo(kArmatureExport);
    _makeUpModel = engine::Armature::create(kArmatureName);
    if (!_makeUpModel) {
        ENGINE_LOGE("MakeUpScene: no armature %s in %s; the scene has no model", kArmatureName, kArmatureExport);
        return;
    }
    _makeUpModel->setPosition(modelPoint());
    addToContentLayer(_makeUpModel, 0);
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(_makeUpModel);
}

// The order decides the result: the stored choices go on first, then the bones of hiddenBones are
// switched to display index -1, which shows nothing, and the hair picture is set last so that it
// replaces whatever the stored choices put there.
void MakeUpScene::replaceModel() {
    if (!_makeUpModel) return;
    GameData::getInstance()->changedByIndexData(_makeUpModel, [](const std::string&) { return std::string(kRootPath); });
    for (const std::string& name : hiddenBones())
        if (engine::Bone* bone = _makeUpModel->getBone(name)) bone->changeDisplayWithIndex(-1, true);
    changeBoneSkin("hair_1", "ui/makeup/1.png");
}

// Appends to the list it is given without clearing it. The eight names cover painted make-up and
// the brows; hair and jewellery bones are left out. The capture area is a square of kCaptureSide
// at a scale of 0.185.
void MakeUpScene::initSaveBoneNames(std::vector<std::string>& names) {
    for (const char* name : {"bling_lip_1", "blusher_1", "face_painting_1", "eye_shadow_1", "bling_eye_shadow_1", "brow_1",
                             "eyelash_1", "eyeliner"})
        names.push_back(name);
    setMakeUpSizeAndScale(engine::Size(kCaptureSide, kCaptureSide), 0.185f);
}

// Overridden to add nothing, so this scene contributes no bones to the eyelash list.
void MakeUpScene::initSaveBoneNamesEyelash(std::vector<std::string>&) {}

// initUi has to run first, because the grid takes its size from _gridBackground and becomes its
// child. The null checks guard the grid and the adapter, but initUi builds new nodes at each call,
// so this belongs in set-up and is called once.
void MakeUpScene::initGridAndAdapter() {
    initUi();
    if (!_grid) {
        const engine::Size panel = _gridBackground->getContentSize();
        // On the fallback panel of 220 by 560 the grid becomes 185 by 540. Anchored by its right
        // edge at (220, 280), it spans x 35 to 220 and y 10 to 550, leaving a strip free on the
        // left.
        _grid = GridView::create(engine::Size(panel.width - 35.f, panel.height - 20.f));
        _grid->setIgnoreAnchorPointForPosition(false);
        _grid->setAnchorPoint(Vec2(1.f, 0.5f));
        _grid->setPosition(Vec2(panel.width, panel.height * 0.5f));
        // The grid's order of 50 lies below the frame's 100, so the frame is drawn over the edges
        // of the scrolling items.
        _gridBackground->addChild(_grid, kGridZOrder);
        _grid->setDirection(GridView::VERTICAL, 1);
        _grid->setVSpace(10.f);
        _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    }
    if (!_adapter) {
        _adapter = ItemUnlockFlow::createGridAdapter(_grid, "ui/public/lock_star.png");
    }
    // Hidden until showGrid fills it; the visibility flag also tells showGrid which of its two
    // ways in to use.
    _grid->setVisible(false);
}

// Builds the buttons, the grid's panel and the remover's table. A missing button layout leaves
// _buttonLayer null, which later code checks, while the panel and the table fall back to empty
// sprites and so are not null afterwards.
void MakeUpScene::initUi() {
    _buttonLayer = UIButtonLayer::create(kButtonLayout, true);
    if (_buttonLayer) {
        // The layers handed over for capture are the background and the content. The grid panel
        // hangs on the UI layer, but the tool table and the remover's table are on the content
        // layer, so previewChanged has to clear them away itself.
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
        _buttonLayer->playUIAction("default", false);
        addToUILayer(_buttonLayer, kButtonLayerZOrder);
        _buttonLayer->setPreviewActionCallBack([this](bool started) { previewChanged(started); });
        // The button's name decides what uiClick does with it, so a rename changes its behaviour
        // along with its picture. The scene starts with the button that turns pages.
        _buttonLayer->rename(kLastPageButton, kPageButton, kNextImage);
    }

    _gridBackground = engine::Sprite::create(kGridBackground);
    if (!_gridBackground) {
        // Without its picture the panel still holds the grid, so choosing items keeps working.
        _gridBackground = engine::Sprite::create();
        _gridBackground->setContentSize(engine::Size(220.f, 560.f));
    }
    _gridBackground->setAnchorPoint(Vec2(0.f, 0.5f));
    // Kept because showGrid measures the slide in from this point and hideGrid slides back to it.
    _gridRestPosition = gridOutPoint();
    _gridBackground->setPosition(_gridRestPosition);
    addToUILayer(_gridBackground, 0);
    if (engine::Sprite* frame = engine::Sprite::create(kGridFrame)) {
        const engine::Size panel = _gridBackground->getContentSize();
        frame->setPosition(Vec2(panel.width / 2.f, panel.height / 2.f));
        _gridBackground->addChild(frame, kGridFrameZOrder);
    }

    _removerTable = engine::Sprite::create(kRemoverTablePicture);
    if (!_removerTable) _removerTable = engine::Sprite::create();
    _removerTable->setAnchorPoint(Vec2(0.f, 0.5f));
    _removerTable->setPosition(CFVec2(0.f, kRemoverTableY));
    // The table goes on the content layer at the manager's own order and starts hidden, since page
    // 1 has no remover.
    addToContentLayer(_removerTable, kManagerZOrder);
    _removerTable->setVisible(false);
}

// Called at both ends of the photo preview. The tool table moves by a relative step, down at the
// start and up by the same amount at the end, so the two calls must come in pairs or the table
// drifts. The model moves to absolute points and cannot drift. Afterwards the remover's table
// returns if the page has one; the grid stays hidden.
void MakeUpScene::previewChanged(bool started) {
    const float drop = started ? -kPreviewDrop : kPreviewDrop;
    if (started) {
        if (_removerTable) _removerTable->setVisible(false);
        hideGrid();
    } else if (!isRemoverHiddenOnPage(_toolBar ? _toolBar->getCurPageIndex() : 1)) {
        showRemoverTable();
    }
    if (_toolTable) _toolTable->runAction(engine::MoveBy::create(kPreviewSeconds, Vec2(0.f, drop)));
    if (_makeUpModel)
        _makeUpModel->runAction(engine::MoveTo::create(kPreviewSeconds, modelPoint(started ? -30.f : 0.f)));
}

// The remover is not part of the tool bar, so its pictures, states, logic and data are put
// together here. toolBegin recognises it by comparing pointers with _remover. Without its pictures
// _remover stays null, and setRemoverBones then does nothing.
void MakeUpScene::initRemover() {
    _remover = Tool::create("ui/makeup/lip/lip_b.png", "ui/public/facial_cleanser_sponge_d.png",
                            "ui/public/facial_cleanser_sponge_s.png");
    if (!_remover) {
        ENGINE_LOGE("MakeUpScene: the remover's pictures are missing; the scene has no remover");
        return;
    }
    ToolManager* manager = ToolManager::getInstance();
    _remover->setDefaultState(manager->addDefaultEffect("DefaultShadow_2"));
    _remover->setBeforeState(manager->addBeforeEffect(ToolManager::kNoEffect));
    _remover->setUsingState(manager->addUsingEffect("UsingShadow_3"));
    _remover->setAfterState(manager->addAfterEffect("AfterShadow_4"));
    _remover->setClickState(manager->addClickEffect("ClickShadow_2"));
    _remover->setLogicCode(manager->addLogic("Logic_11_Remover"));
    _remover->setResponsePoint(Vec2(0.64f, 0.36f));
    _remover->setDragPoint(Vec2(0.64f, 0.36f));
    if (engine::Sprite* rest = _remover->getNormalSprite()) rest->setPosition(Vec2(90.f, 65.f));
    // The data names the model as target but no bones: those depend on the page and are supplied
    // by setRemoverBones.
    ToolBean bean;
    bean.target = _makeUpModel;
    bean.brushPath = "ui/brush/solid_brush_48.png";
    bean.soundLoop = "sounds/tool/cotton_use.mp3";
    bean.soundClick = "sounds/tool/select1.mp3";
    _remover->setLogicData(bean);
    _remover->setPosition(Vec2(65.02f, 140.91f));
    if (_removerTable) _removerTable->addChild(_remover);
    manager->registerTool(_remover);
}

// Fills the grid through the base class, then centres the column and marks the current choice. The
// order matters, because the margin is measured on the freshly loaded items.
void MakeUpScene::changeGridDataSuitble(const std::string& category) {
    MakeUpLayer::changeGridData(category);
    // One icon a row, centred in the grid.
    if (_grid && _adapter && !_adapter->getItems().empty()) {
        const float icon = _adapter->getItems().at(0)->getContentSize().width;
        // Measured on the first icon, so the icons are taken to be equally wide. A view of 185 and
        // an icon of 125 give a margin of 30; an icon wider than the view gives 0 instead of a
        // negative margin.
        _grid->setMarginLeft(std::max(0.f, (_grid->getViewSize().width - icon) / 2.f));
    }
    const int64_t index = GameData::getInstance()->getIndexByType(category);
    // A stored index of 0 means no choice and marks nothing. For hair, a stored index other than 0
    // still marks entry 0.
    if (_adapter && index != 0) _adapter->setChoose(category == "hair" ? 0 : index);
}

// Pages 5, 6, 8 and 9 work without a grid. A grid already on show slides out inside its panel, is
// refilled out of sight and comes back; a hidden one is filled first and then slides in together
// with its panel.
void MakeUpScene::showGrid() {
    const int page = _toolBar ? _toolBar->getCurPageIndex() : 0;
    if (page == 5 || page == 6 || page == 8 || page == 9) return;
    if (!_grid || !_gridBackground) return;
    const float width = _gridBackground->getContentSize().width;
    const Vec2 inPoint = CFVec2(SCREEN_SIZE.width - width, SCREEN_SIZE.height / 2.f + DESIGN_OFFSET.height);
    if (isNodeVisiable(_grid)) {
        // Out to the right, refilled, and back.
        const float y = _grid->getPositionY();
        // With a panel 220 wide the grid rests at x 220 and moves to 440. A grid 185 wide then
        // begins at 255, beyond the panel, so the change of items is not seen inside it.
        slideGrid(_grid, Vec2(2.f * width, y), kGridSlide,
                  engine::Sequence::create(engine::CallFunc::create([this] {
                                               // _gridTool is read when the slide out has ended,
                                               // not when it was ordered, so a tool picked up in
                                               // between decides the category.
                                               if (_gridTool) changeGridDataSuitble(_gridTool->getToolBean()->targetPath);
                                           }),
                                           engine::MoveTo::create(kGridSlide, Vec2(width, y)),
                                           engine::CallFunc::create([this] { _grid->scrollToLeftAndTop(0.1f, false); }),
                                           nullptr));
    } else {
        if (_gridTool) changeGridDataSuitble(_gridTool->getToolBean()->targetPath);
        _gridBackground->setVisible(true);
        // The slide aims one panel width left of the resting point; the closing Place then sets
        // the final point as computed through CFVec2.
        slideGrid(_gridBackground, Vec2(_gridRestPosition.x - width, _gridRestPosition.y), kGridSlide,
                  engine::Place::create(inPoint));
        _grid->setVisible(true);
        _grid->scrollToRightAndBottom();
        _grid->scrollToLeftAndTop(0.5f, true);
    }
    _grid->setVisible(true);
    _grid->refresh();
}

// The panel slides out for 0.35 s and is hidden at the end, but the grid's own flag drops at once.
// A second call during the slide therefore returns at the first line, and toolMove can call this
// repeatedly while a tool is dragged.
void MakeUpScene::hideGrid() {
    if (!_grid || !_grid->isVisible()) return;
    slideGrid(_gridBackground, _gridRestPosition, kGridHide,
              engine::Sequence::create(engine::Hide::create(), engine::Place::create(gridOutPoint()), nullptr));
    _grid->setVisible(false);
}

void MakeUpScene::showRemoverTable() {
    if (!_removerTable || _removerTable->isVisible()) return;
    _removerTable->setVisible(true);
    // Stops a slide still under way so that two moves do not add up. The closing Place sets the
    // exact resting point, wherever the relative move ended.
    _removerTable->stopAllActions();
    _removerTable->runAction(engine::Sequence::create(
        engine::MoveBy::create(kRemoverSlide, Vec2(_removerTable->getContentSize().width, 0.f)),
        engine::Place::create(CFVec2(0.f, kRemoverTableY)), nullptr));
}

// The reverse of showRemoverTable. After the slide the table is hidden and parked one width left
// of the screen edge, the starting point from which the next relative move brings it in.
void MakeUpScene::hideRemoverTable() {
    if (!_removerTable || !_removerTable->isVisible()) return;
    const float width = _removerTable->getContentSize().width;
    _removerTable->stopAllActions();
    _removerTable->runAction(engine::Sequence::create(engine::MoveBy::create(kRemoverSlide, Vec2(-width, 0.f)),
                                                      engine::Hide::create(),
                                                      engine::Place::create(CFVec2(-width, kRemoverTableY)), nullptr));
}

// Brings the rest of the scene in line with the page reported. The base class goes first, then a
// saved tool is dropped so that it does not carry over to the new page. The remover's bones are
// set before its table is shown.
void MakeUpScene::pageChange(int page) {
    MakeUpLayer::pageChange(page);
    ToolManager::getInstance()->clearSavedTool();
    // Taking the counter from the reported page lets the page button continue from there: after
    // page 4 the next tap asks for page 5. Values outside the bar are pulled to its first or last
    // page.
    _pageCounter = std::clamp<int64_t>(page, 1, lastPage());
    if (_buttonLayer) {
        // Both directions are needed, because turning back from the last page must restore the
        // next button. With 11 pages, page 10 still shows next and page 11 shows done.
        if (_pageCounter < lastPage())
            _buttonLayer->rename(kLastPageButton, kPageButton, kNextImage);
        else
            _buttonLayer->rename(kPageButton, kLastPageButton, kDoneImage);
    }
    removePrompt();
    setRemoverBones(static_cast<int>(_pageCounter));
    if (isRemoverHiddenOnPage(static_cast<int>(_pageCounter)))
        hideRemoverTable();
    else
        showRemoverTable();
}

// Points the remover at the bones which the tools of this page paint. Without a remover or a bar
// it does nothing; for a page outside the bar it passes on an empty list, so bones of the previous
// page do not linger.
void MakeUpScene::setRemoverBones(int page) {
    if (!_remover || !_toolBar) return;
    auto* logic = dynamic_cast<Logic_11_Remover*>(_remover->getLogic());
    if (!logic) {
        ENGINE_LOGW("MakeUpScene: the remover's logic is no Logic_11_Remover; its bones stay as they were");
        return;
    }
    std::vector<std::string> bones;
    if (page >= 1 && page <= _toolBar->getPageCount()) {
        // Pages are counted from 1 but stored from 0, so page 2 is read at index 1. Children that
        // are not tools, such as decoration, are passed over.
        for (engine::Node* child : _toolBar->getPages().at(page - 1)->getChildren()) {
            auto* tool = dynamic_cast<Tool*>(child);
            if (!tool) continue;
            const std::string& name = tool->getToolBean()->boneName;
            std::vector<std::string> names;
            // One tool may name several bones in list form. When the split reports no list, the
            // whole text counts as a single bone. The search below keeps a bone shared by several
            // tools from being entered twice.
            if (!StringHelper::splitWithForm(name, names) && !name.empty()) names.push_back(name);
            for (const std::string& bone : names)
                if (std::find(bones.begin(), bones.end(), bone) == bones.end()) bones.push_back(bone);
        }
    }
    // The canvases of the previous page go before the new names are set, or the remover would keep
    // working on the old bones.
    logic->clearScribbleNodes();
    logic->setPendingBoneNames(bones);
    // On the brow page the remover paints instead of erasing: toolBegin gives its canvases
    // kRemoverBrowTarget, so wiping lays that brow picture over the current one.
    logic->setPaintType(page == 2 ? SmearNode::PAINT : SmearNode::ERASE);
}

// Handles the release of a button and ignores the other touch phases. The branch is chosen by the
// node's name, which pageChange switches between page and done. A release also takes away a
// prompt, whichever button it was.
void MakeUpScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    if (phase != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    removePrompt();
    const std::string name = node->getName();
    if (name == kFinishButton) {
        GameData::getInstance()->setFinishModuleTask(true);
        // The settlement layer runs finishSequence when it calls back, so the stars are credited
        // there and not at this tap.
        ModuleSettlementLayer::showInNode(this, [this] { finishSequence(); });
    } else if (name == "btn_map") {
        leaveToMap(kModuleName);
    } else if (name == kLastPageButton) {
        ToolManager::getInstance()->clearSavedTool();
        // The lock keeps further taps out for half a second. The unlock runs as an action of this
        // scene, so stopping the scene's actions in between would leave the screen locked.
        NodeHelper::getInstance()->lockScreen(this);
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                           engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); }),
                                           nullptr));
    } else if (name == kPageButton) {
        QVAudioUtil::getInstance()->playEffect(kClickSound);
        // The counter stops at the bar's last page, where the page button becomes the done button.
        _pageCounter = std::min<int64_t>(_pageCounter + 1, lastPage());
        // toolEnd reads _currentPage, so it is set together with the counter before the bar starts
        // to scroll.
        _currentPage = static_cast<int>(_pageCounter);
        if (_toolBar) _toolBar->scrollToPage(_currentPage, true);
    }
}

// Credits a random number of stars between 5 and 10 for this module before finishToMap starts
// leaving the scene.
void MakeUpScene::finishSequence() {
    QVAudioUtil::getInstance()->playEffect(kDoneSound);
    GameData::getInstance()->insertMFinishedStar(GameData::MakeUp, NodeHelper::getInstance()->randomI(5, 10));
    finishToMap(kModuleName, kFinishedKey);
}

// The choice is stored before the base class dresses the model, so code reading GameData, such as
// changeGridDataSuitble when it marks the chosen icon, finds the new index.
bool MakeUpScene::changeClothes(const std::string& category, long index) {
    GameData::getInstance()->insertIndexData(category, index);
    return MakeUpLayer::changeClothes(category, index);
}

void MakeUpScene::removePrompt() {
    if (getUILayer()) getUILayer()->removeChildByName(kPromptName);
}

// Returns false for a tool outside page 6, so a caller can try this and changeLipRougeIndex in
// turn.
bool MakeUpScene::changeRougeIndex(Tool* tool) { return updateIndexOnPage(tool, 6); }

bool MakeUpScene::changeLipRougeIndex(Tool* tool) { return updateIndexOnPage(tool, 7); }

// Looks for the tool among the first seven positions of the page and passes its position on as the
// index: the third tool of page 7 gets index 3. False means that the tool was not found there or
// has no Logic_MakeUp, and nothing was changed.
bool MakeUpScene::updateIndexOnPage(Tool* tool, int page) {
    if (!_toolBar || !tool) return false;
    for (int position = 1; position <= 7; ++position) {
        if (_toolBar->getTool(page, position) != tool) continue;
        auto* logic = dynamic_cast<Logic_MakeUp*>(tool->getLogic());
        if (!logic) {
            ENGINE_LOGW("MakeUpScene: tool %s has no painting logic; its index stays", tool->getToolTag().c_str());
            return false;
        }
        logic->updateIndex(position);
        return true;
    }
    return false;
}

bool MakeUpScene::onBackKeyDown() {
    leaveToMap();
    return true;
}

// Counterpart of onExit: the saved-tool switch, the analytics event and the reward delegate set
// here are undone there, so an addition on one side needs its partner on the other.
void MakeUpScene::onEnter() {
    MakeUpLayer::onEnter();
    ToolManager::getInstance()->setShouldSavedTool(true);
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
    QVRewardManager::getInstance()->addDelegate(this);
    QVAudioUtil::getInstance()->resumeBackgroundMusic();
}

void MakeUpScene::onEnterTransitionDidFinish() {
    MakeUpLayer::onEnterTransitionDidFinish();
    // The buttons' entrance plays once in the life of the scene, while the music below starts at
    // each finished transition, because onExit stops it.
    if (_firstEnter) {
        _firstEnter = false;
        if (_buttonLayer) _buttonLayer->playEnterAction();
        if (_removerTable) _removerTable->setVisible(false);
    }
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
}

// The base class comes last, so the face is captured while the scene is still on stage with its
// model in place. The delegate is removed first, so a video ending later does not reach a scene
// that has left.
void MakeUpScene::onExit() {
    QVRewardManager::getInstance()->removeDelegate(this);
    ToolManager* manager = ToolManager::getInstance();
    manager->setShouldSavedTool(false);
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
    // The dress-up model shows this face, whichever way the scene is left.
    GameData::getInstance()->setMakeUpSprite(saveMakeUpSprite(0.f, kCaptureY));
    QVAudioUtil::getInstance()->stopAllEffect();
    QVAudioUtil::getInstance()->stopBackGroundMusic();
    MakeUpLayer::onExit();
}

// Badges, unlocks and rewarded outcomes

namespace {

const char* const kCoinColumn = "coin";
const char* const kSortColumn = "sort";
const char* const kLockBadge = "ui/public/lock.png";
const char* const kVideoBadge = "ui/public/lock_getfree.png";
const char* const kDressUpParticle = "particle/dressup_star.plist";
const char* const kBlingParticle = "particle/choose_bling.plist";
const char* const kToolTipsName = "tool_tips";
const char* const kRemoverBrowTarget = "ui/makeup/brow/2.png";
const char* const kRewardReadiness = "freeElement";
const int kBadgeZOrder = 100;
const int kEffectZOrder = 100;
const int kPreviewZOrder = 101;
// Leaves the unlock particle a quarter of a second on screen before the video is asked for.
const float kToolVideoDelay = 0.25f;
// Share of its rectangle that a tool must cover before toolPrecentCallback pays the first-use
// reward.
const float kRewardCoverage = 0.3f;
const int kUseCountTotal = 15;

// Text from a printf pattern (pictures named by index).
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// Text longer than 255 characters is cut, since vsnprintf keeps one byte of the buffer for the
// terminator. The attribute on the declaration makes the compiler check arguments against the
// pattern, so a long index needs %ld.
std::string format(const char* pattern, ...) {
    char buffer[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof(buffer), pattern, args);
    va_end(args);
    return buffer;
}

// The tool's logic as the page expects it; another logic (a table that differs) is logged and
// left alone.
template <typename T>
T* checkedLogic(Tool* tool, const char* expected) {
    // A null tool gives a null logic, and dynamic_cast of null is null again, so both cases end in
    // the same log line and a null result that callers test.
    OperateLogic* logic = tool ? tool->getLogic() : nullptr;
    auto* typed = dynamic_cast<T*>(logic);
    if (!typed) {
        ENGINE_LOGE("MakeUpScene: tool %s has no %s logic; its page step is skipped",
                    tool ? tool->getToolTag().c_str() : "-", expected);
    }
    return typed;
}

// Compares whole names, so eye matches but eye_shadow does not.
bool isFirstUseCategory(const std::string& category) {
    for (const char* paying : {"hair", "necklace", "earings", "headwear", "eye"}) {
        if (category == paying) return true;
    }
    return false;
}

// Null means the node carries no lock of any of the three kinds, which is how touchTool decides
// that a tool may be used.
engine::Node* lockBadgeOf(engine::Node* node) {
    if (!node) return nullptr;
    for (int tag : {kItemLockLocked, kItemLockRewarded, kItemLockVGC}) {
        if (engine::Node* badge = node->getChildByTag(tag)) return badge;
    }
    return nullptr;
}

// Picture and tag change together because toolCanNotUse goes by the tag: a plain lock opens the
// shop, a video badge asks for a video. Changing one alone would show one thing and do another.
void showBadge(engine::Sprite* badge, bool videoOffered) {
    badge->setTexture(videoOffered ? kVideoBadge : kLockBadge);
    badge->setTag(videoOffered ? kItemLockRewarded : kItemLockLocked);
}

// On Android a video counts as ready without asking the ads manager; elsewhere it must report one.
// The network is needed in both cases, so an Android device that is offline gets false.
bool videoCanBeOffered() {
    return (NodeHelper::getInstance()->isAndroidSystem() ||
            QVAdsManager::getInstance()->isRewardAvailable(kRewardReadiness)) &&
           QVSystemFunction().checkNetworkAvailable();
}

}  // namespace

// Looks up the tool's two unlock columns. A rewarded entry puts a video badge on the tool, which
// blocks it until unlocked. An entry of the VGC kind with a value above 0 leaves the tool usable
// and switches on coverage reporting, so that its first real use pays a reward. Empty columns are
// skipped.
void MakeUpScene::toolAdded(Tool* tool) {
    if (!tool) return;
    IRCManager* catalogue = IRCManager::getInstance();
    for (const char* column : {kCoinColumn, kSortColumn}) {
        const std::string key = tool->getConfigData(column);
        if (key.empty()) continue;
        const int32_t kind = catalogue->isFree(key, 0);
        if (kind == kItemUnlockRewarded) {
            engine::Sprite* badge = engine::Sprite::create(kVideoBadge);
            if (!badge) {
                ENGINE_LOGE("MakeUpScene: no badge picture %s for tool %s", kVideoBadge, tool->getToolTag().c_str());
                continue;
            }
            if (!QVSystemFunction().checkNetworkAvailable()) badge->setTexture(kLockBadge);
            badge->setPosition(Vec2(tool->getContentSize().width / 2.f, tool->getContentSize().height / 2.f));
            tool->addChild(badge, kBadgeZOrder, kItemLockRewarded);
            // Remembered so that onRewardAdsStateChanged and onRewardAdsPlayed can switch the
            // badge between video and plain lock later. The call below settles its first state at
            // once.
            _toolVideoBadges.pushBack(badge);
            updateToolRewardLock(badge);
        } else if (kind == kItemUnlockVGC && catalogue->getVGC(key, 0) > 0) {
            tool->setPrecentEnable(true);
            tool->setPrecentDelegate([this](Tool* t, float fraction) { toolPrecentCallback(t, fraction); });
            // The rouge tool gets a much smaller rectangle than the others, 200 by 100 against 450
            // by 500 design units, so the same share is reached with far less painting.
            tool->setPrecentRect(tool->getToolTag() == "rouge" ? designRect(218.7f, 423.5f, 200.f, 100.f)
                                                               : designRect(93.9f, 393.5f, 450.f, 500.f));
        }
    }
}

void MakeUpScene::updateToolRewardLock(engine::Node* badge) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(badge)) showBadge(sprite, videoCanBeOffered());
}

bool MakeUpScene::touchTool(Tool* tool) { return lockBadgeOf(tool) == nullptr; }

std::string MakeUpScene::videoKeyOf(Tool* tool) const {
    // The column whose entry made the video badge asks the video; "sort" when neither is one now.
    for (const char* column : {kCoinColumn, kSortColumn}) {
        const std::string key = tool->getConfigData(column);
        if (!key.empty() && IRCManager::getInstance()->isFree(key, 0) == kItemUnlockRewarded) return key;
    }
    return tool->getConfigData(kSortColumn);
}

// Called for a tool that is blocked by a badge. The plain lock is tested first and leads to the
// shop. For a video the tool is remembered in _waitingTool, because the outcome reports a name and
// not the tool whose badge has to go.
void MakeUpScene::toolCanNotUse(Tool* tool) {
    if (!tool) return;
    if (tool->getChildByTag(kItemLockLocked)) {
        ShopLayer::show();
        return;
    }
    if (!tool->getChildByTag(kItemLockRewarded)) return;
    const std::string key = videoKeyOf(tool);
    // Returns before _waitingTool is set, so a tool without a key leaves nothing waiting and the
    // screen unlocked.
    if (key.empty()) return;
    _waitingTool = tool;
    QVAudioUtil::getInstance()->playEffect(ItemUnlockFlow::kVideoUnlockSound);
    ItemUnlockFlow::addParticle(tool, ItemUnlockFlow::kUnlockParticle, tool->getOriginDefault(), kEffectZOrder);
    // The key is copied into the callback, which runs after this method has returned. The screen
    // is locked right away, so no second tap can start another request during the delay.
    NodeHelper::getInstance()->delayInvoked(kToolVideoDelay, [this, key] { askRewardVideo(ItemUnlockFlow::Kind::Tool, key, 0); }, this);
    lockScreenForVideo();
}

// A request for something other than a tool forgets the waiting tool; otherwise the outcome of an
// item's video could be matched with a tool tapped earlier.
void MakeUpScene::askRewardVideo(ItemUnlockFlow::Kind kind, const std::string& name, int64_t index) {
    if (kind != ItemUnlockFlow::Kind::Tool) _waitingTool = nullptr;
    _unlock.askVideo(kind, name, index);
}

void MakeUpScene::lockScreenForVideo() { _unlock.lockScreen(this); }

// The page is in x and the position on it in y, both counted from 1 by the callers. Without a bar
// or a tool the result is (0, 0), which matches none of the page tests.
Vec2 MakeUpScene::toolPlace(Tool* tool) const {
    return _toolBar && tool ? _toolBar->getPageIndexByTool(tool) : Vec2::ZERO;
}

// Called at tool touches and item taps, before they act, so that a price tap made in another
// category is forgotten in time. Without an adapter the category is empty.
void MakeUpScene::notePricedCategory() {
    // A priced cell's first tap counts only for the category it was made in.
    _unlock.forgetPriceUnless(_adapter ? _adapter->getType() : std::string());
}

// Puts a hint where the bone's picture is and lets it blink three times within a second before it
// removes itself. An earlier hint is taken away first, so at most one is shown. If the bone has no
// display, the problem is logged and nothing is added.
void MakeUpScene::showToolTips(const char* picture, float scale, const std::string& boneName) {
    if (!_makeUpModel) return;
    engine::Bone* bone = _makeUpModel->getBone(boneName);
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) {
        ENGINE_LOGE("MakeUpScene: no bone %s for the hint %s", boneName.c_str(), picture);
        return;
    }
    removeToolTips();
    engine::Sprite* tips = engine::Sprite::create(picture);
    if (!tips) return;
    tips->setName(kToolTipsName);
    tips->setScale(scale);
    tips->setPosition(display->getPosition());
    _makeUpModel->addChild(tips, kEffectZOrder);
    tips->runAction(engine::Sequence::create(engine::Blink::create(1.f, 3), engine::RemoveSelf::create(), nullptr));
}

// Looked up by name instead of being kept in a field, since the hint removes itself and a stored
// pointer would then dangle.
engine::Node* MakeUpScene::toolTips() const {
    return _makeUpModel ? _makeUpModel->getChildByName(kToolTipsName) : nullptr;
}

void MakeUpScene::removeToolTips() {
    if (engine::Node* tips = toolTips()) tips->removeFromParent();
}

// Prepares a tool at the start of its use, depending on its page. A tool under a lock badge stops
// after the base class's step. Pages 2 and 3 show where to work, pages 8 and 9 choose the painting
// by position, page 6 chooses a lash index, and the remover is set up for brows.
void MakeUpScene::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
    notePricedCategory();
    if (!tool || !touchTool(tool)) return;
    const Vec2 place = toolPlace(tool);
    const int page = static_cast<int>(place.x), position = static_cast<int>(place.y);
    removePrompt();
    if (page == 2) {
        showToolTips("ui/makeup/brow_indicate.png", 0.8f, "brow_1");
    } else if (page == 3) {
        showToolTips("ui/makeup/eyelash_indicate.png", 1.2f, "eyelash_1");
    } else if (page == 8 || page == 9) {
        updateMakeUpIndex(tool, position);
    } else if (page == 6 && position != 1 && position != 10) {
        // Positions 2 to 5 are passed on unchanged and 6 to 9 start again from 1, so position 7
        // gives index 2. The condition above leaves out positions 1 and 10.
        if (auto* typed = checkedLogic<Logic_10_Type>(tool, "Logic_10_Type")) typed->updateIndex(position <= 5 ? position : position - 5);
    } else if (tool == _remover && _toolBar && _toolBar->getCurPageIndex() == 2) {
        if (auto* remover = checkedLogic<Logic_11_Remover>(tool, "Logic_11_Remover")) {
            // Set again at each touch because setRemoverBones drops the canvases whenever the page
            // changes, and new ones would lack this target.
            for (SmearBone* canvas : remover->getScribbleNodes()) canvas->setTarget(kRemoverBrowTarget);
        }
    }
}

void MakeUpScene::updateMakeUpIndex(Tool* tool, int position) {
    if (auto* makeUp = checkedLogic<Logic_MakeUp>(tool, "Logic_MakeUp")) makeUp->updateIndex(position);
}

// A tap must set the same index as a drag does in toolBegin, or a tapped tool on pages 8 and 9
// would keep the index used before. A null tool is harmless here, because toolPlace then reports
// page 0.
void MakeUpScene::toolClick(Tool* tool) {
    MakeUpLayer::toolClick(tool);
    notePricedCategory();
    const Vec2 place = toolPlace(tool);
    const int page = static_cast<int>(place.x);
    if (page == 8 || page == 9) updateMakeUpIndex(tool, static_cast<int>(place.y));
}

// Clears the way while a tool is dragged: the grid leaves when the finger enters its panel, and
// the hint goes as soon as the tool's working point reaches it.
void MakeUpScene::toolMove(Tool* tool) {
    if (!tool) return;
    engine::Touch* touch = tool->getCurrentTouch();
    if (touch && _gridBackground && _gridBackground->isVisible() &&
        NodeHelper::getInstance()->isPointInNode(touch->getLocation(), _gridBackground)) {
        hideGrid();
    }
    if (engine::Node* tips = toolTips()) {
        if (NodeHelper::getInstance()->isPointInNode(tool->getReponsePos(), tips)) tips->removeFromParent();
    }
}

// Brings back the grid that toolMove may have hidden, once the tool is let go. The hint is removed
// even for a null tool.
void MakeUpScene::toolEnd(Tool* tool) {
    removeToolTips();
    if (!tool) return;
    const int page = static_cast<int>(toolPlace(tool).x);
    // Tools of these pages end without calling the grid up. Page 11 is tested separately through
    // the scene's own page, not the tool's.
    for (int quiet : {1, 5, 6, 8, 9, 10}) {
        if (page == quiet) return;
    }
    if (_currentPage == 11 || isGridShown()) return;
    showGrid();  // refilled with the grid tool's category
    notePricedCategory();
}

// Both flags count, since hideGrid drops the grid's flag at once but the panel's after the slide.
// A missing panel counts as visible.
bool MakeUpScene::isGridShown() const {
    return _grid && _grid->isVisible() && (!_gridBackground || _gridBackground->isVisible());
}

// Acts on tools of page 5, where the position is the lash type. The type is drawn on the model at
// once and passed to the lash tools of page 6. The event's data is cast without a check, so a
// sender of logic_done must supply a LogicData or null.
void MakeUpScene::logicDone(engine::EventCustom* event) {
    auto* data = event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
    Tool* tool = data ? data->tool : nullptr;
    if (!tool) return;
    const Vec2 place = toolPlace(tool);
    if (static_cast<int>(place.x) != 5) return;
    const int type = static_cast<int>(place.y);
    if (tool->getPrecentEnable()) {
        // The flag drops before the payment, so neither a repeated event nor toolPrecentCallback
        // can pay for this tool again.
        tool->setPrecentEnable(false);
        payFirstUseReward(Vec2(SCREEN_SIZE.width / 2.f, SCREEN_SIZE.height / 2.f));
    }
    if (tool->getUseSprite()) tool->getUseSprite()->setVisible(false);
    if (auto* canvas = LogicCanvas::shownOn<SmearBone>(_makeUpModel, tool->getBoneName())) {
        canvas->clearSelf();
        canvas->setTarget(format("makeup/eyelashes/%d/1.png", type));
        canvas->drawSelf();
    }
    if (!_toolBar) return;
    // Each lash tool learns the type and gets the matching picture, numbered one below its
    // position: type 3 at position 4 uses makeup/eyelash/3/3.png. Empty positions are skipped.
    for (int position = 2; position <= 9; ++position) {
        Tool* lash = _toolBar->getTool(6, position);
        if (!lash) continue;
        if (auto* typed = checkedLogic<Logic_10_Type>(lash, "Logic_10_Type")) typed->setType(type);
        lash->updateUseImg(format("makeup/eyelash/%d/%d.png", type, position - 1));
    }
}

// Reports arrive while a tool paints; the first to reach the needed share pays, and the reward
// starts from the tool's working point. Coverage of 0.29 still returns without effect.
void MakeUpScene::toolPrecentCallback(Tool* tool, float fraction) {
    // Compared with a little slack: 30 cells of 100 report 0.3 whichever way it was divided.
    if (!tool || !tool->getPrecentEnable() || fraction + 1e-4f < kRewardCoverage) return;
    tool->setPrecentEnable(false);
    payFirstUseReward(tool->getReponsePos());
}

// Does not check for repeats itself. Callers do so beforehand: two by switching off the tool's
// coverage flag, and applyItem through _chosenCategories.
void MakeUpScene::payFirstUseReward(const engine::Vec2& from) {
    GuitarGameBaseLayer::payFirstUseReward(kModuleName, kUseCountTotal, from);
}

// Entry point for a tap in the grid and for an item just won by video. The category is taken from
// the adapter, so it is the one on show at this moment.
void MakeUpScene::itemClick(GridView* grid, long index) {
    notePricedCategory();
    if (!_adapter) {
        ENGINE_LOGE("MakeUpScene: an item chosen without a grid adapter");
        return;
    }
    _adapter->setLastSelected(index);
    const std::string category = _adapter->getType();
    // False means the tap ended in the unlock flow, for example at a lock or a price, so the item
    // must not be put on yet.
    if (!_unlock.tapItem(this, _adapter.get(), _grid, category, index)) return;
    applyItem(grid, category, index);
}

// Plays the effects of a choice the unlock flow has let through, pays for a first use, and leaves
// putting the item on to the base class at the end.
void MakeUpScene::applyItem(GridView* grid, const std::string& category, long index) {
    if (category.find("blush_brush") != std::string::npos && _gridTool) {
        // The brush takes on the chosen colour both at rest and in use: index 3 gives
        // blusher_3_d.png and blusher_brush3_s.png under kRootPath.
        _gridTool->updateNormalImg(format("%s/blusher_%ld_d.png", kRootPath, index));
        _gridTool->updateUseImg(format("%s/blusher_brush%ld_s.png", kRootPath, index));
    }
    engine::Node* ui = getUILayer() ? static_cast<engine::Node*>(getUILayer()) : this;
    if (_toolBar && _toolBar->getCurPageIndex() == 10) ItemUnlockFlow::addParticle(ui, kDressUpParticle, CFVec2(320.f, 750.f), kEffectZOrder);
    if (category == "earings") {
        ItemUnlockFlow::addParticle(_makeUpModel, kBlingParticle, Vec2(-200.f, 0.f), kEffectZOrder);
        ItemUnlockFlow::addParticle(_makeUpModel, kBlingParticle, Vec2(160.f, 0.f), kEffectZOrder);
    } else if (category == "necklace") {
        ItemUnlockFlow::addParticle(_makeUpModel, kBlingParticle, Vec2(-40.f, -250.f), kEffectZOrder);
    } else if (category == "face_painting" && _makeUpModel) {
        engine::Bone* bone = _makeUpModel->getBone("face_painting_1");
        engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        engine::Sprite* preview = engine::Sprite::create(format("ui/makeup/face_painting/%ld.png", index));
        if (preview && display) {
            preview->setPosition(display->getPosition());
            // An opacity of 100 out of 255 keeps the preview see-through. It blinks twice within a
            // second at the place of the face painting and then removes itself.
            preview->setOpacity(100);
            _makeUpModel->addChild(preview, kPreviewZOrder);
            preview->runAction(engine::Sequence::create(engine::Blink::create(1.f, 2), engine::RemoveSelf::create(), nullptr));
        }
    }
    // emplace reports true at the first choice of a category, so choosing again does not pay
    // again. It runs before the category test, which means categories that pay nothing are
    // recorded too.
    if (_chosenCategories.emplace(category, true).second && isFirstUseCategory(category)) {
        const Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        payFirstUseReward(Vec2(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f));
    }
    QVAudioUtil::getInstance()->playEffect(kClickSound);
    MakeUpLayer::itemClick(grid, index);
}

// Settles a finished video. _unlock turns the raw result into the request it belongs to, with kind
// None when nothing was granted. For a tool the badge is removed, which makes it usable; for an
// item the tap is repeated through itemClick.
void MakeUpScene::onRewardAdsPlayed(const std::string&, int code, bool skip, const std::string& rewardName,
                                    int rewardIndex, int) {
    const ItemUnlockFlow::Request request = _unlock.takeOutcome(this, code, skip, rewardName, rewardIndex);
    Tool* waiting = _waitingTool;
    // Cleared whatever the outcome, so a refused or skipped video leaves no tool behind for the
    // next one.
    _waitingTool = nullptr;
    const bool granted = request.kind != ItemUnlockFlow::Kind::None;
    if (granted) {
        if (_grid) _grid->refresh();
        if (request.kind == ItemUnlockFlow::Kind::Tool) {
            engine::Node* badge = waiting ? waiting->getChildByTag(kItemLockRewarded) : nullptr;
            // While the video ran, showBadge may have turned the badge into a plain lock, tag
            // included, so the second tag is tried as well.
            if (!badge && waiting) badge = waiting->getChildByTag(kItemLockLocked);
            if (badge) {
                // Taken off the list before it leaves the tool, so later changes in video supply
                // do not touch the badge of an unlocked tool.
                _toolVideoBadges.eraseObject(badge);
                badge->removeFromParent();
            }
        } else if (rewardIndex != 0 && _adapter && _adapter->getType() == rewardName && isGridShown()) {
            // Bought either way; put on only while its category is the one shown.
            itemClick(_grid, rewardIndex);
        }
    }
    // With no further video ready, the remaining badges become plain locks and a tap leads to the
    // shop, until onRewardAdsStateChanged judges them again.
    if (!QVAdsManager::getInstance()->isRewardAvailable(kRewardReadiness)) {
        for (engine::Node* badge : _toolVideoBadges) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(badge)) showBadge(sprite, false);
        }
    }
}

// Repaints what depends on video supply: the grid's cells through refresh, and the tool badges
// according to videoCanBeOffered, which can turn a plain lock back into a video badge.
void MakeUpScene::onRewardAdsStateChanged() {
    if (_grid) _grid->refresh();
    for (engine::Node* badge : _toolVideoBadges) updateToolRewardLock(badge);
}
