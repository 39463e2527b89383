#include "MakeUpScene.h"

#include <algorithm>

#include "GameData.h"
#include "GridView.h"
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
#include "SceneEnter.h"
#include "SmearBone.h"
#include "StringHelper.h"
#include "TodoManager.h"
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
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/UserDefault.h"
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
const int kBarZOrder = 10;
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
    return CFVec2(SCREEN_SIZE.width / 2.f + dx, SCREEN_SIZE.height / 2.f - kModelDrop);
}

Vec2 gridOutPoint() { return CFVec2(SCREEN_SIZE.width, SCREEN_SIZE.height / 2.f + DESIGN_OFFSET.height); }

}  // namespace

const std::vector<std::string>& MakeUpScene::hiddenBones() {
    static const std::vector<std::string> bones = {
        "headwear_1",   "necklace_1",         "earings_1",       "eyeliner", "bling_eyelash_1", "eyelash_1",
        "eye_shadow_1", "bling_eye_shadow_1", "face_painting_1", "lip_1",    "bling_lip_1",     "blusher_1",
    };
    return bones;
}

bool MakeUpScene::isRemoverHiddenOnPage(int page) { return page == 1 || page == 10 || page == 11; }

engine::Scene* MakeUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MakeUpScene* layer = create()) scene->addChild(layer);
    return scene;
}

MakeUpScene* MakeUpScene::create() {
    auto* layer = new MakeUpScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MakeUpScene::~MakeUpScene() {
    if (_logicDoneListener) getEventDispatcher()->removeEventListener(_logicDoneListener.get());
    _logicDoneListener.reset();
    removeAllChildren();
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureExport);
}

bool MakeUpScene::init() {
    if (!MakeUpLayer::initWithNoFile()) return false;
    setBackground(kBackground);
    QVSystemFunction().setMultipleTouchEnabled(false);

    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();  // installed again on entering the stage
    manager->registerManager(getContentLayer(), kManagerZOrder);

    _toolBar = loadTools(kToolTable, kBarHeight, kToolBottom);
    if (_toolBar) _toolBar->setTouchLock(false);

    _toolTable = engine::Sprite::create(kTablePicture);
    if (!_toolTable) _toolTable = engine::Sprite::create();
    const engine::Size table = _toolTable->getContentSize();
    _toolTable->setPosition(CFVec2(SCREEN_SIZE.width / 2.f, 0.f) + Vec2(0.f, table.height / 2.f));
    addToContentLayer(_toolTable, kTableZOrder);

    if (_toolBar) {
        _toolBar->setIndicate("ui/public/pages_d.png", "ui/public/pages_s.png");
        _toolBar->setAnchorPoint(Vec2(0.5f, 0.f));
        _toolBar->setPosition(Vec2(table.width / 2.f, 120.f));
        _toolTable->addChild(_toolBar, kDotsZOrder);
        _toolBar->setPage(1);
        prepareBrowPencil();
        for (int position = 1; position <= 5; ++position)
            if (Tool* tool = _toolBar->getTool(5, position))
                if (engine::Sprite* rest = tool->getNormalSprite()) rest->setPosition(tool->getOriginDefault() + Vec2(0.f, -9.f));
    }

    initAnimation();
    initRemover();
    _logicDoneListener = getEventDispatcher()->addCustomEventListener(
        kLogicDoneEvent, [this](engine::EventCustom* event) { logicDone(event); });
    return true;
}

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

engine::Rect MakeUpScene::designRect(float x, float y, float width, float height) {
    const Vec2 origin = CFVec2(x, y, false, true);
    const engine::Size size = rigFramework::CFSize(engine::Size(width, height));
    return engine::Rect(origin.x, origin.y, size.width, size.height);
}

int MakeUpScene::lastPage() const {
    const int pages = _toolBar ? _toolBar->getPageCount() : 0;
    return pages > 0 ? pages : 1;
}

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

void MakeUpScene::replaceModel() {
    if (!_makeUpModel) return;
    GameData::getInstance()->changedByIndexData(_makeUpModel, [](const std::string&) { return std::string(kRootPath); });
    for (const std::string& name : hiddenBones())
        if (engine::Bone* bone = _makeUpModel->getBone(name)) bone->changeDisplayWithIndex(-1, true);
    changeBoneSkin("hair_1", "ui/makeup/1.png");
}

void MakeUpScene::initSaveBoneNames(std::vector<std::string>& names) {
    for (const char* name : {"bling_lip_1", "blusher_1", "face_painting_1", "eye_shadow_1", "bling_eye_shadow_1", "brow_1",
                             "eyelash_1", "eyeliner"})
        names.push_back(name);
    setMakeUpSizeAndScale(engine::Size(kCaptureSide, kCaptureSide), 0.185f);
}

void MakeUpScene::initSaveBoneNamesEyelash(std::vector<std::string>&) {}

void MakeUpScene::initGridAndAdapter() {
    initUi();
    if (!_grid) {
        const engine::Size panel = _gridBackground->getContentSize();
        _grid = GridView::create(engine::Size(panel.width - 35.f, panel.height - 20.f));
        _grid->setIgnoreAnchorPointForPosition(false);
        _grid->setAnchorPoint(Vec2(1.f, 0.5f));
        _grid->setPosition(Vec2(panel.width, panel.height * 0.5f));
        _gridBackground->addChild(_grid, kGridZOrder);
        _grid->setDirection(GridView::VERTICAL, 1);
        _grid->setVSpace(10.f);
        _grid->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
    }
    if (!_adapter) {
        _adapter = IRCAdapter::createWithFiles(_grid, "ui/public/lock.png", "ui/public/lock_getfree.png",
                                               "ui/public/lock_star.png", "ui/public/icon_select.png");
        if (_adapter) _adapter->setSelectedZorder(-1);
    }
    _grid->setVisible(false);
}

void MakeUpScene::initUi() {
    _buttonLayer = UIButtonLayer::create(kButtonLayout, true);
    if (_buttonLayer) {
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
        _buttonLayer->playUIAction("default", false);
        addToUILayer(_buttonLayer, kButtonLayerZOrder);
        _buttonLayer->setPreviewActionCallBack([this](bool started) { previewChanged(started); });
        _buttonLayer->rename(kLastPageButton, kPageButton, kNextImage);
    }

    _gridBackground = engine::Sprite::create(kGridBackground);
    if (!_gridBackground) {
        // Without its picture the panel still holds the grid, so choosing items keeps working.
        _gridBackground = engine::Sprite::create();
        _gridBackground->setContentSize(engine::Size(220.f, 560.f));
    }
    _gridBackground->setAnchorPoint(Vec2(0.f, 0.5f));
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
    addToContentLayer(_removerTable, kManagerZOrder);
    _removerTable->setVisible(false);
}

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

void MakeUpScene::changeGridDataSuitble(const std::string& category) {
    MakeUpLayer::changeGridData(category);
    // One icon a row, centred in the grid.
    if (_grid && _adapter && !_adapter->getItems().empty()) {
        const float icon = _adapter->getItems().at(0)->getContentSize().width;
        _grid->setMarginLeft(std::max(0.f, (_grid->getViewSize().width - icon) / 2.f));
    }
    const int64_t index = GameData::getInstance()->getIndexByType(category);
    if (_adapter && index != 0) _adapter->setChoose(category == "hair" ? 0 : index);
}

void MakeUpScene::showGrid() {
    const int page = _toolBar ? _toolBar->getCurPageIndex() : 0;
    if (page == 5 || page == 6 || page == 8 || page == 9) return;
    if (!_grid || !_gridBackground) return;
    const float width = _gridBackground->getContentSize().width;
    const Vec2 inPoint = CFVec2(SCREEN_SIZE.width - width, SCREEN_SIZE.height / 2.f + DESIGN_OFFSET.height);
    if (isNodeVisiable(_grid)) {
        // Out to the right, refilled, and back.
        const float y = _grid->getPositionY();
        slideGrid(_grid, Vec2(2.f * width, y), kGridSlide,
                  engine::Sequence::create(engine::CallFunc::create([this] {
                                               if (_gridTool) changeGridDataSuitble(_gridTool->getToolBean()->targetPath);
                                           }),
                                           engine::MoveTo::create(kGridSlide, Vec2(width, y)),
                                           engine::CallFunc::create([this] { _grid->scrollToLeftAndTop(0.1f, false); }),
                                           nullptr));
    } else {
        if (_gridTool) changeGridDataSuitble(_gridTool->getToolBean()->targetPath);
        _gridBackground->setVisible(true);
        slideGrid(_gridBackground, Vec2(_gridRestPosition.x - width, _gridRestPosition.y), kGridSlide,
                  engine::Place::create(inPoint));
        _grid->setVisible(true);
        _grid->scrollToRightAndBottom();
        _grid->scrollToLeftAndTop(0.5f, true);
    }
    _grid->setVisible(true);
    _grid->refresh();
}

void MakeUpScene::hideGrid() {
    if (!_grid || !_grid->isVisible()) return;
    slideGrid(_gridBackground, _gridRestPosition, kGridHide,
              engine::Sequence::create(engine::Hide::create(), engine::Place::create(gridOutPoint()), nullptr));
    _grid->setVisible(false);
}

void MakeUpScene::showRemoverTable() {
    if (!_removerTable || _removerTable->isVisible()) return;
    _removerTable->setVisible(true);
    _removerTable->stopAllActions();
    _removerTable->runAction(engine::Sequence::create(
        engine::MoveBy::create(kRemoverSlide, Vec2(_removerTable->getContentSize().width, 0.f)),
        engine::Place::create(CFVec2(0.f, kRemoverTableY)), nullptr));
}

void MakeUpScene::hideRemoverTable() {
    if (!_removerTable || !_removerTable->isVisible()) return;
    const float width = _removerTable->getContentSize().width;
    _removerTable->stopAllActions();
    _removerTable->runAction(engine::Sequence::create(engine::MoveBy::create(kRemoverSlide, Vec2(-width, 0.f)),
                                                      engine::Hide::create(),
                                                      engine::Place::create(CFVec2(-width, kRemoverTableY)), nullptr));
}

void MakeUpScene::pageChange(int page) {
    MakeUpLayer::pageChange(page);
    ToolManager::getInstance()->clearSavedTool();
    _pageCounter = std::clamp<int64_t>(page, 1, lastPage());
    if (_buttonLayer) {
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

void MakeUpScene::setRemoverBones(int page) {
    if (!_remover || !_toolBar) return;
    auto* logic = dynamic_cast<Logic_11_Remover*>(_remover->getLogic());
    if (!logic) {
        ENGINE_LOGW("MakeUpScene: the remover's logic is no Logic_11_Remover; its bones stay as they were");
        return;
    }
    std::vector<std::string> bones;
    if (page >= 1 && page <= _toolBar->getPageCount()) {
        for (engine::Node* child : _toolBar->getPages().at(page - 1)->getChildren()) {
            auto* tool = dynamic_cast<Tool*>(child);
            if (!tool) continue;
            const std::string& name = tool->getToolBean()->boneName;
            std::vector<std::string> names;
            if (!StringHelper::splitWithForm(name, names) && !name.empty()) names.push_back(name);
            for (const std::string& bone : names)
                if (std::find(bones.begin(), bones.end(), bone) == bones.end()) bones.push_back(bone);
        }
    }
    logic->clearScribbleNodes();
    logic->setPendingBoneNames(bones);
    logic->setPaintType(page == 2 ? SmearNode::PAINT : SmearNode::ERASE);
}

void MakeUpScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    if (phase != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    removePrompt();
    const std::string name = node->getName();
    if (name == kFinishButton) {
        GameData::getInstance()->setFinishModuleTask(true);
        ModuleSettlementLayer::showInNode(this, [this] { finishSequence(); });
    } else if (name == "btn_map") {
        QVAdsManager::getInstance()->showFullScreenVideoAd("back");
        TodoManager::getInstance()->setTaskFinishedWithName(kModuleName, false);
        SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
    } else if (name == kLastPageButton) {
        ToolManager::getInstance()->clearSavedTool();
        NodeHelper::getInstance()->lockScreen(this);
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                           engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); }),
                                           nullptr));
    } else if (name == kPageButton) {
        QVAudioUtil::getInstance()->playEffect(kClickSound);
        // The counter stops at the bar's last page, where the page button becomes the done button.
        _pageCounter = std::min<int64_t>(_pageCounter + 1, lastPage());
        _currentPage = static_cast<int>(_pageCounter);
        if (_toolBar) _toolBar->scrollToPage(_currentPage, true);
    }
}

void MakeUpScene::finishSequence() {
    if (TodoManager::getInstance()->isFinishedTask(kModuleName))
        GameData::getInstance()->setRecentlyFinishedModuleName(kModuleName);
    QVAudioUtil::getInstance()->playEffect(kDoneSound);
    GameData::getInstance()->insertMFinishedStar(GameData::MakeUp, NodeHelper::getInstance()->randomI(5, 10));
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kFinishedKey, true);
    store->flush();
}

bool MakeUpScene::changeClothes(const std::string& category, long index) {
    GameData::getInstance()->insertIndexData(category, index);
    return MakeUpLayer::changeClothes(category, index);
}

void MakeUpScene::removePrompt() {
    if (getUILayer()) getUILayer()->removeChildByName(kPromptName);
}

bool MakeUpScene::changeRougeIndex(Tool* tool) { return updateIndexOnPage(tool, 6); }

bool MakeUpScene::changeLipRougeIndex(Tool* tool) { return updateIndexOnPage(tool, 7); }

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
    QVAdsManager::getInstance()->showFullScreenVideoAd("back");
    SceneEnter::getInstance()->enterScene(SceneEnter::MAP, ADS_TYPE_FULLSCREEN);
    return true;
}

void MakeUpScene::onEnter() {
    MakeUpLayer::onEnter();
    ToolManager::getInstance()->setShouldSavedTool(true);
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
    QVRewardManager::getInstance()->addDelegate(this);
    QVAudioUtil::getInstance()->resumeBackgroundMusic();
}

void MakeUpScene::onEnterTransitionDidFinish() {
    MakeUpLayer::onEnterTransitionDidFinish();
    if (_firstEnter) {
        _firstEnter = false;
        if (_buttonLayer) _buttonLayer->playEnterAction();
        if (_removerTable) _removerTable->setVisible(false);
    }
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
}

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

void MakeUpScene::toolAdded(Tool* tool) { MakeUpLayer::toolAdded(tool); }

bool MakeUpScene::touchTool(Tool* tool) { return MakeUpLayer::touchTool(tool); }

void MakeUpScene::toolCanNotUse(Tool* tool) { MakeUpLayer::toolCanNotUse(tool); }

void MakeUpScene::toolBegin(Tool* tool) { MakeUpLayer::toolBegin(tool); }

void MakeUpScene::toolClick(Tool* tool) { MakeUpLayer::toolClick(tool); }

void MakeUpScene::toolMove(Tool* tool) { MakeUpLayer::toolMove(tool); }

void MakeUpScene::toolEnd(Tool* tool) { MakeUpLayer::toolEnd(tool); }

void MakeUpScene::itemClick(GridView* grid, long index) { MakeUpLayer::itemClick(grid, index); }

void MakeUpScene::updateToolRewardLock(engine::Node*) {}

void MakeUpScene::logicDone(engine::EventCustom*) {}

void MakeUpScene::toolPrecentCallback(Tool*, float) {}

void MakeUpScene::onRewardAdsStateChanged() {}

void MakeUpScene::onRewardAdsPlayed(const std::string&, int, bool, const std::string&, int, int) {}

void MakeUpScene::payFirstUseReward(const engine::Vec2&) {}
