/*
 * Runs a hair salon as a chain of tool steps played on an armature model. loadNextTool slides a
 * tool in, toolAdded arms it once it has arrived, and toolBegin, the step timers, logicMove and
 * toolEnd then change the model's hair bones while it is used. A release that meets the step's
 * condition sends the tool off and leads back to loadNextTool; any other release leaves the same
 * tool in play. _currentToolIndex, _currentTool and _stepDone carry the progress, and the bones'
 * pictures and opacities carry the look from one step to the next. After the last comb, a sliding
 * grid of options and the next button take over for the two brushes, and the finished scene
 * returns to the map.
 */
#include "HairDesignScene.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "Adapter.h"
#include "CommonUILayer.h"
#include "GameData.h"
#include "GridView.h"
#include "IRCManager.h"
#include "IconList.h"
#include "LogicData.h"
#include "LogicNodes.h"
#include "Logic_CalcDistance.h"
#include "Logic_Eraser.h"
#include "Logic_SmearBones.h"
#include "Logic_VerticallyErase.h"
#include "ModuleSettlementLayer.h"
#include "NoBannerNode.h"
#include "NodeHelper.h"
#include "OperateLogic.h"
#include "Polygon.h"
#include "QVAnalysis.h"
#include "QVAudioUtil.h"
#include "QVSystemFunction.h"
#include "RigResolution.h"
#include "SmearBone.h"
#include "SmearNode.h"
#include "TodoManager.h"
#include "Tool.h"
#include "ToolBean.h"
#include "ToolManager.h"
#include "VirtualCurrencyLayer.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/events/Event.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"

using engine::Vec2;
using rigFramework::CFVec2;
using rigFramework::SCREEN_SIZE;

namespace {

// This bone name has the same text as the first blink stage's timer key; one addresses the model
// and the other the scheduler, so changing one does not call for changing the other.
const char* const kEyeBone = "h_eye1";
const char* const kNoBannerName = "HairDesignNoBanner";
const float kModelDrop = 130.f;
const float kStepLeave = 0.5f;

// The blink's stages after the first eye: the picture shown and the key of the timer that shows it.
struct BlinkStage {
    // Each stage needs a key of its own, because stopTimers and onEnter look the pending stage up
    // by it.
    const char* key;
    const char* picture;
};
// With a step of 0.1 s, a blink shows h_eye1 at 0 s, h_eye2 at 0.1 s, h_eye3 at 0.2 s and h_eye1
// again at 0.3 s, so the last entry has to be the picture the eye rests on.
const BlinkStage kBlinkStages[] = {
    {"h_eye1", "HairDesign/h_eye2.png"},
    {"h_eye2", "HairDesign/h_eye3.png"},
    {"h_eye3", "HairDesign/h_eye1.png"},
};
const char* const kFirstEye = "HairDesign/h_eye1.png";
const float kBlinkStep = 0.1f;

// The panel is anchored at the middle of its right edge, so this point puts it flush with the
// screen's right side; gridOutPoint moves it kGridOut further right.
Vec2 gridRestPoint() { return Vec2(SCREEN_SIZE.width, SCREEN_SIZE.height / 2.f); }
Vec2 gridOutPoint() { return Vec2(SCREEN_SIZE.width + HairDesignScene::kGridOut, SCREEN_SIZE.height / 2.f); }

engine::ui::Widget* senderWidget(engine::Ref* sender) { return dynamic_cast<engine::ui::Widget*>(sender); }

}  // namespace

// The step code picks its branch by comparing these exact strings. A tool whose tag matches no
// branch of toolEnd gets no continuation there, and the salon stays on it.
const std::vector<std::string>& HairDesignScene::toolTags() {
    static const std::vector<std::string> tags = {"neckerchief", "shampoo", "shampooHand", "shower",
                                                  "drier",       "comb1",   "scissors1",   "comb2",
                                                  "scissors2",   "comb3",   "haircolorbrush", "hairlightsbrush"};
    return tags;
}

const std::vector<std::string>& HairDesignScene::preHiddenBones() {
    static const std::vector<std::string> bones = {"neckerchief",    "water_1",      "hair_state_8", "highlights_1",
                                                   "hair_state_2_2", "hair_state_4", "hair_state_6"};
    return bones;
}

// For example, category "haircolor" and n 3 give "ui/hair/haircolor/haircolor_brush_s/3.png"; n is
// not checked against the pictures that exist.
std::string HairDesignScene::brushImagePath(const std::string& category, long n) {
    return "ui/hair/" + category + "/" + category + "_brush_s/" + std::to_string(n) + ".png";
}

// A colour yields a braced pair of paths, so n = 2 gives
// "{HairDesign/haircolor/2.png,HairDesign/hair_state_c/2.png}". Any other category is treated as
// highlights and yields one plain path.
std::string HairDesignScene::targetPathOf(const std::string& category, long n) {
    const std::string number = std::to_string(n);
    if (category == kColorCategory)
        return "{HairDesign/haircolor/" + number + ".png,HairDesign/hair_state_c/" + number + ".png}";
    return "HairDesign/highlights/" + number + ".png";
}

// The scene is returned even when the layer fails to initialise; it is then empty, so a caller
// cannot tell failure from the pointer alone.
engine::Scene* HairDesignScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HairDesignScene* layer = create()) scene->addChild(layer);
    return scene;
}

// A failed init deletes the layer here and yields null. A successful one is autoreleased, so it
// has to be added to a parent or retained by the caller to outlive the current frame.
HairDesignScene* HairDesignScene::create() {
    auto* layer = new HairDesignScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

HairDesignScene::HairDesignScene() = default;

HairDesignScene::~HairDesignScene() = default;

bool HairDesignScene::init() {
    if (!HairDesignLayer::initWithCSBFile("")) return false;
    QVSystemFunction().setMultipleTouchEnabled(false);
    // The manager is a singleton shared with other users, so what it holds is cleared before this
    // scene's content layer is registered with it.
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();  // installed again on entering the stage
    manager->registerManager(getContentLayer(), kManagerZOrder);
    loadTools(kToolTable);
    setBackground(kBackground);
    initUi();
    return true;
}

void HairDesignScene::initUi() {
    // When this fails, _buttonLayer stays null and the scene still opens; that is why later uses
    // of the buttons test the pointer first.
    _buttonLayer = CommonUILayer::create(kButtonLayout);
    if (!_buttonLayer) {
        ENGINE_LOGE("HairDesignScene: the button layer %s could not be made; the salon has no buttons", kButtonLayout);
        return;
    }
    _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
    _buttonLayer->setDelegate([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) { uiClick(sender, phase); });
    addToUILayer(_buttonLayer, kButtonLayerZOrder, 0);
    // Hidden until comb3Done, since the steps before the brushes move on by themselves when a tool
    // is released.
    if (auto* next = _buttonLayer->findViewByName<engine::ui::Widget>(_buttonLayer->getRootNode(), kNextButton))
        next->setVisible(false);
    _buttonLayer->playUIAction("btn_in", false);
}

// --- the model ------------------------------------------------------------------------------

void HairDesignScene::initModel() {
    auto* data = engine::ArmatureDataManager::getInstance();
    // Read again on every visit, so an export changed on disk shows.
    data->removeArmatureFileInfo(kArmatureExport);
    data->addArmatureFileInfo(kArmatureExport);
    _model = engine::Armature::create(kArmatureName);
    // With no model, stepDisplay returns null for every bone and no blink is armed, so the code
    // that works on bones has to cope with null displays.
    if (!_model) {
        ENGINE_LOGE("HairDesignScene: no armature %s in %s; the salon has no model", kArmatureName, kArmatureExport);
        return;
    }
    _model->setScale(1.f);
    _model->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height / 2.f - kModelDrop, false, false));
    // Depth -1 keeps the model behind the tools, hints and grid panel, which are added at depth 0.
    addToContentLayer(_model, -1, 0);
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(_model);
    scheduleBlink();
}

void HairDesignScene::replaceModel() {
    changeBoneSkin("hair_state_2_1", "HairDesign/hair_state_1.png");
    changeBoneSkin("body", "HairDesign/body.png");
}

void HairDesignScene::preHideModel() {
    for (const std::string& bone : preHiddenBones()) hideBone(bone);
}

// Arms one blink through a one-shot timer. The last stage of that blink calls this again, so a
// single chain of timers keeps the eyes going with a fresh random pause each time.
void HairDesignScene::scheduleBlink() {
    const float delay = NodeHelper::getInstance()->randomF(1.f, 4.f, 2.f);
    scheduleOnce([this](float elapsed) { updateEyeImage(elapsed); }, delay, kBlinkKey);
}

void HairDesignScene::updateEyeImage(float) {
    changeBoneSkin(kEyeBone, kFirstEye);
    armBlinkStage(0);
}

// Each stage arms the next from inside its own timer, and the index travels by value in the
// lambda. An index past the table is ignored.
void HairDesignScene::armBlinkStage(size_t index) {
    if (index >= std::size(kBlinkStages)) return;
    scheduleOnce(
        [this, index](float) {
            changeBoneSkin(kEyeBone, kBlinkStages[index].picture);
            if (index + 1 < std::size(kBlinkStages)) {
                armBlinkStage(index + 1);
            } else {
                // The pause is armed only after the last picture, so no more than one of the
                // chain's timers is pending at a time.
                scheduleBlink();
            }
        },
        kBlinkStep, kBlinkStages[index].key);
}

// A blink may be waiting under its pause key or under any stage key, so all of them are cancelled.
// onEnter resumes only the blink; a step timer starts again with the next toolBegin.
void HairDesignScene::stopTimers() {
    unschedule(kBlinkKey);
    for (const BlinkStage& stage : kBlinkStages) unschedule(stage.key);
    for (const char* key : {kWaterTimer, kDrierTimer, kScissorsTimer}) unschedule(key);
}

// --- the tools in turn ----------------------------------------------------------------------

Tool* HairDesignScene::loadNextTool() {
    // _currentToolIndex starts at -1, so the first call has no tool to take away and brings in
    // number 0. With 12 tools, a call at index 11 removes the last one, moves to 12 and returns
    // null, and later calls stay at 12.
    ToolManager* manager = ToolManager::getInstance();
    const int32_t count = static_cast<int32_t>(_tools.size());
    if (_currentToolIndex >= 0 && _currentToolIndex < count) {
        // Held: this may run inside the leaving tool's own end callback.
        engine::RefPtr<Tool> leaving(_tools.at(_currentToolIndex));
        leaving->removeFromParent();
        manager->exitActive();
        manager->unregisterTool(leaving.get());
    }
    if (_currentToolIndex < count) ++_currentToolIndex;
    if (_currentToolIndex >= count) return nullptr;
    Tool* tool = _tools.at(_currentToolIndex);
    addToContentLayer(tool, 0, 0);
    auto* slide = engine::EaseBounceIn::create(
        engine::MoveTo::create(kToolSlideIn, CFVec2(tool->getPositionAfterAnimation(), false, false)));
    // Registration and toolAdded wait for the slide to finish. The tool is then at its resting
    // place, which the neckerchief hint measures from, and it is not registered for use while
    // still moving. Until then _currentTool and _stepDone keep their earlier values.
    tool->runAction(engine::Sequence::create(slide, engine::CallFunc::create([this, tool] {
                                                 ToolManager::getInstance()->registerTool(tool);
                                                 toolAdded(tool);
                                             }),
                                             nullptr));
    return tool;
}

// Called once for each step that ends through finishStep, endNeckerchief or endShower. Going from
// the colour brush to the highlight brush bypasses it, so that change brings no fans.
void HairDesignScene::doObtainFansAnimation() {
    if (!_tools.empty()) increaseToolUseCountByMouldeName(kModuleName, static_cast<int32_t>(_tools.size()));
    const int amount = NodeHelper::getInstance()->randomI(2, 5);
    if (_fansCounter) {
        _fansCounter->addVirtualCurrencyWithAction(amount, Vec2(SCREEN_SIZE.width / 2.f, SCREEN_SIZE.height / 2.f), true);
    } else {
        // No counter to fly to: the fans are credited all the same.
        ENGINE_LOGE("HairDesignScene: no fans counter, %d fans credited without the stars", amount);
        IRCManager::getInstance()->addVGC(amount);
    }
}

// --- the buttons ----------------------------------------------------------------------------

void HairDesignScene::uiClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    // Only a completed press counts; the began, moved and cancelled phases are dropped here.
    if (phase != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The branch depends on the node's current name. The same button is renamed to kDoneButton
    // after the last brush, so its next press reaches the done branch through this same handler.
    const std::string name = node->getName();
    engine::editor::ActionTimeline* timeline = _buttonLayer ? _buttonLayer->getActionTimeLine() : nullptr;
    // What happens once the buttons are out: at the last frame of "btn_out", at once without a
    // timeline to play it (the button would otherwise never come back).
    auto whenButtonsOut = [this, timeline](std::function<void()> then) {
        if (!timeline) {
            then();
            return;
        }
        // The callback is installed before "btn_out" starts, so the last frame finds it in place.
        timeline->setLastFrameCallFunc([timeline, then] {
            timeline->clearLastFrameCallFunc();
            then();
        });
        _buttonLayer->playUIAction("btn_out", false);
    };

    if (name == kNextButton) {
        // Disabled at once so that a second tap during the animation cannot skip a step. The
        // arrival of the highlight brush, or the change into the done button, makes it touchable
        // again.
        if (engine::ui::Widget* pressed = senderWidget(sender)) pressed->setTouchEnabled(false);
        // The first press, made with the colour brush, goes on to the highlights; a press with any
        // other current tool ends the styling.
        if (_currentTool && _currentTool->getToolTag() == "haircolorbrush") {
            whenButtonsOut([this] {
                if (auto* next = _buttonLayer->findViewByName<engine::ui::Widget>(_buttonLayer->getRootNode(), kNextButton))
                    next->setVisible(true);
                _buttonLayer->playUIAction("btn_in", false);
            });
            // The buttons, the brush and the panel change side by side here, and none of the three
            // waits for another.
            loadNextTool();
            // The options are swapped in the slide's completion, while the panel is hidden off
            // screen, so the player does not see the colours turn into highlights.
            hideGrid([this] {
                changeGridData(kHighlightCategory);
                showGrid(nullptr);
            });
            return;
        }
        TodoManager::getInstance()->setTaskFinishedWithName(kModuleName, true);
        // The reference keeps the button alive until the animation's callback has used it.
        engine::RefPtr<engine::Node> button(node);
        whenButtonsOut([this, button] {
            if (auto* asButton = dynamic_cast<engine::ui::Button*>(button.get())) {
                asButton->loadTextures(kDoneImage, "", "", engine::ui::Widget::TextureResType::LOCAL);
            }
            button->setName(kDoneButton);
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(button.get())) widget->setTouchEnabled(true);
            if (_buttonLayer) _buttonLayer->playUIAction("btn_in", false);
        });
        // Shared by both endings below: as the completion of the panel's slide, or called directly
        // when there is no panel. hideGrid drops its completion without a panel, so passing this
        // to it would then leave the preview unshown.
        auto closeSalon = [this] {
            if (_gridPanel) {
                _gridPanel->removeFromParent();
                _gridPanel = nullptr;
                _gridView = nullptr;  // a child of the panel
            }
            hideBone("neckerchief");
            if (_buttonLayer) _buttonLayer->showPreview();
        };
        // Without a panel there is no slide to wait for.
        if (_gridPanel) {
            hideGrid(closeSalon);
        } else {
            closeSalon();
        }
        // The last brush only slides off to the left. loadNextTool is not called, since no step
        // follows it.
        if (_currentTool) {
            _currentTool->stopToolAction();
            _currentTool->runAction(engine::MoveBy::create(kStepLeave, Vec2(-SCREEN_SIZE.width, 0.f)));
        }
    } else if (name == kDoneButton) {
        // The module's task is marked finished before the settlement layer opens, and the return
        // to the map waits for that layer's callback.
        GameData::getInstance()->setFinishModuleTask(true);
        ModuleSettlementLayer::showInNode(this, [this] { finishToMap(kModuleName); });
    } else if (name == kMapButton) {
        leaveToMap(kModuleName);
    }
}

// --- the grid ------------------------------------------------------------------------------

void HairDesignScene::initGridAndAdapter() {
    // Builds the panel once, already at its rest point, so its first appearance involves no slide;
    // later moves go through showGrid and hideGrid.
    if (!_gridView) {
        _gridPanel = engine::Sprite::create(kPanelPicture);
        if (!_gridPanel) {
            // Without its picture the panel still carries the grid, so the options stay choosable.
            _gridPanel = engine::Sprite::create();
            _gridPanel->setContentSize(engine::Size(150.f, 720.f));
        }
        _gridPanel->setAnchorPoint(Vec2(1.f, 0.5f));
        _gridPanel->setPosition(gridRestPoint());
        const engine::Size panel = _gridPanel->getContentSize();
        const Vec2 centre(panel.width / 2.f, panel.height / 2.f);
        _gridView = GridView::create(engine::Size(123.f, 680.f));
        // If the anchor were ignored, setPosition(centre) would put the view's lower-left corner
        // in the middle of the panel instead of centring the view.
        _gridView->setIgnoreAnchorPointForPosition(false);
        _gridView->setAnchorPoint(Vec2(0.5f, 0.5f));
        _gridView->setPosition(centre);
        _gridView->setDirection(GridView::VERTICAL, 1);
        _gridView->setVSpace(10.f);
        _gridView->setMarginLeft(18.f);
        _gridView->setOnItemClick([this](GridView* grid, long index) { itemClick(grid, index); });
        _gridPanel->addChild(_gridView);
        // Added after the grid at the same depth, so the frame is drawn over the icons. Without
        // its picture the panel works unframed.
        if (engine::Sprite* frame = engine::Sprite::create(kPanelFrame)) {
            frame->setPosition(centre);
            _gridPanel->addChild(frame);
        }
        addToContentLayer(_gridPanel, 0, 0);
    }
    if (!_gridAdapter) _gridAdapter = Adapter::create(_gridView);
}

void HairDesignScene::changeGridData(const std::string& category) {
    engine::Vector<engine::Sprite*> icons = getIconData(category);
    // Without an adapter the icons have still been loaded and cached, but the grid keeps what it
    // shows.
    if (!_gridAdapter) {
        ENGINE_ASSERT(_gridAdapter, "数据适配器Apdapter未初始化");
        return;
    }
    engine::Vector<engine::Node*> nodes;
    for (engine::Sprite* icon : icons) nodes.pushBack(icon);
    _gridAdapter->setDatas(nodes);
}

// At most one slide is tracked. Its completion is kept in _pendingSlideEnd instead of inside the
// action, so that a slide which cuts it short can still run it.
void HairDesignScene::slidePanel(const Vec2& to, bool bounceIn, const std::function<void()>& end) {
    if (_gridSlide && _gridPanel) {
        // The slide it replaces ends now, completion and all, so none is lost.
        _gridPanel->stopAction(_gridSlide);
        // Both fields are emptied before the old completion runs. That completion may call
        // slidePanel itself, and would otherwise find the stopped slide and run itself again.
        _gridSlide = nullptr;
        std::function<void()> previous = std::move(_pendingSlideEnd);
        _pendingSlideEnd = nullptr;
        if (previous) previous();
    }
    if (!_gridPanel) return;  // the completion just run may have removed it
    // An empty function is allowed and means that nothing follows the slide.
    _pendingSlideEnd = end;
    engine::ActionInterval* move = engine::MoveTo::create(kGridSlide, to);
    engine::ActionInterval* eased =
        bounceIn ? static_cast<engine::ActionInterval*>(engine::EaseBounceIn::create(move))
                 : static_cast<engine::ActionInterval*>(engine::EaseBounceOut::create(move));
    auto* sequence = engine::Sequence::create(eased, engine::CallFunc::create([this] {
                                                  // Cleared first because the completion may start
                                                  // another slide, as the switch to highlights does;
                                                  // that call must not take this finishing action for
                                                  // one to stop.
                                                  _gridSlide = nullptr;
                                                  // Moved into a local so the completion can store a
                                                  // new _pendingSlideEnd without replacing the
                                                  // function that is still running.
                                                  std::function<void()> done = std::move(_pendingSlideEnd);
                                                  _pendingSlideEnd = nullptr;
                                                  if (done) done();
                                              }),
                                              nullptr);
    sequence->setTag(kGridSlideTag);
    _gridSlide = sequence;
    _gridPanel->runAction(sequence);
}

void HairDesignScene::showGrid(const std::function<void()>& completion) {
    // Without a panel the completion is dropped and does not run; hideGrid behaves the same way.
    if (!_gridPanel) return;
    slidePanel(gridRestPoint(), true, completion);
    // Has to follow slidePanel: if a hide was cut short, its completion has just run and made the
    // panel invisible. The pointer is tested again because that completion may also have removed
    // the panel.
    if (_gridPanel) _gridPanel->setVisible(true);
}

void HairDesignScene::hideGrid(const std::function<void()>& completion) {
    if (!_gridPanel) return;
    slidePanel(gridOutPoint(), false, [this, completion] {
        // The panel is hidden before the caller's completion, which may remove it or bring it
        // back; nothing touches the panel after that.
        if (_gridPanel) _gridPanel->setVisible(false);
        if (completion) completion();
    });
}

void HairDesignScene::itemClick(GridView*, long index) {
    if (!_currentTool) {
        ENGINE_LOGW("HairDesignScene: option %ld chosen with no brush on screen; ignored", index);
        return;
    }
    // The category comes from the brush in hand, not from the icons the grid shows, so the two
    // have to be switched together.
    const std::string category = _currentTool->getToolTag() == "haircolorbrush" ? kColorCategory : kHighlightCategory;
    const std::string brush = brushImagePath(category, index);
    _currentTool->updateNormalImg(brush);
    _currentTool->updateUseImg(brush);
    // The bean is copied, given the new target and handed back through setLogicData, so only the
    // target changes and the tool's other settings carry over.
    ToolBean bean = *_currentTool->getToolBean();
    bean.targetPath = targetPathOf(category, index);
    _currentTool->setLogicData(bean);
    QVAudioUtil::getInstance()->playEffect(kSelectSound);
}

std::string HairDesignScene::getIconPath(const std::string& category) const { return "ui/hair_icon/" + category; }

bool HairDesignScene::isIconLoaded(const std::string& category) const { return _iconCache.count(category) != 0; }

// An unknown category gives an empty list and does not load anything; getIconData decides between
// this lookup and a load.
engine::Vector<engine::Sprite*> HairDesignScene::getIconDataInMap(const std::string& category) {
    auto found = _iconCache.find(category);
    return found != _iconCache.end() ? found->second : engine::Vector<engine::Sprite*>();
}

engine::Vector<engine::Sprite*> HairDesignScene::getIconData(const std::string& category) {
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

engine::Vector<engine::Sprite*> HairDesignScene::loadIconData(const std::string& category) {
    // Every cell of the list is a sprite (a missing icon's an empty one), so the casts hold.
    engine::Vector<engine::Sprite*> icons;
    for (engine::Node* icon : IconList::load(getIconPath(category), kModuleName))
        icons.pushBack(static_cast<engine::Sprite*>(icon));
    // An empty result is cached too, so a category that loaded no icons is not read again during
    // this layer's life.
    _iconCache.emplace(category, icons);
    return icons;
}

// --- life cycle ----------------------------------------------------------------------------

bool HairDesignScene::onBackKeyDown() {
    // Returning true reports the key as handled. Unlike the map button, this path passes no module
    // name.
    leaveToMap();
    return true;
}

void HairDesignScene::onEnter() {
    HairDesignLayer::onEnter();
    // onEnter can run more than once for the same layer, so the node is looked up by name to avoid
    // adding a second one.
    if (!getChildByName(kNoBannerName)) {
        NoBannerNode* noBanner = NoBannerNode::create();
        noBanner->setName(kNoBannerName);
        addChild(noBanner);
    }
    QVAnalysis::getInstance()->beginEvent(kAnalyticsEvent);
    // Back on stage after leaving it: the blink goes on.
    if (_model && !isScheduled(kBlinkKey)) {
        // A blink already under way waits under a stage key and not under the pause key. Starting
        // another one then would leave two chains changing the eyes at once.
        bool blinking = false;
        for (const BlinkStage& stage : kBlinkStages) blinking = blinking || isScheduled(stage.key);
        if (!blinking) scheduleBlink();
    }
}

void HairDesignScene::onEnterTransitionDidFinish() {
    HairDesignLayer::onEnterTransitionDidFinish();
    QVAudioUtil::getInstance()->playBackGroundMusic(kMusic, true);
    // The index is -1 only before the first tool, so coming back to the scene in the middle does
    // not skip a step.
    if (_currentToolIndex == -1) loadNextTool();
}

void HairDesignScene::onExitTransitionDidStart() { HairDesignLayer::onExitTransitionDidStart(); }

void HairDesignScene::onExit() {
    QVAnalysis::getInstance()->endEvent(kAnalyticsEvent);
    // No blink or step tick runs on a scene off the stage.
    stopTimers();
    HairDesignLayer::onExit();
}

// Tool steps

namespace {

const char* const kNeckerchief = "neckerchief";
const char* const kShampoo = "shampoo";
const char* const kShampooHand = "shampooHand";
const char* const kShower = "shower";
const char* const kDrier = "drier";
const char* const kComb1 = "comb1";
const char* const kScissors1 = "scissors1";
const char* const kComb2 = "comb2";
const char* const kScissors2 = "scissors2";
const char* const kComb3 = "comb3";
const char* const kColorBrush = "haircolorbrush";
const char* const kHighlightBrush = "hairlightsbrush";

// This bone changes its picture as the salon goes on: hair_state_1 from replaceModel,
// hair_state_2_1 under the shower, then hair_state_3 after drying, hair_state_5 after the first
// comb and hair_state_7 after the second. Bone names and picture names look alike but do not
// correspond.
const char* const kMainHair = "hair_state_2_1";
// Carries the look that comes next. A step fades it in over the main hair, then the main hair
// takes the same picture and this bone is hidden for reuse.
const char* const kIncomingHair = "hair_state_2_2";
const char* const kBackHair = "hair_state_1";
const char* const kWater = "water_1";
const char* const kComb1Hair = "hair_state_4";
const char* const kComb2Hair = "hair_state_6";
const char* const kComb3Hair = "hair_state_8";

const char* const kHandHint = "res/assets_ld/public/hand.png";
const char* const kShampooHandPicture = "ui/hair/hand_1.png";
const char* const kShampooTarget = "ui/hair/hand_1_s.png";
const char* const kShampooBrush = "ui/hair/solid_brush_48.png";
const char* const kShampooIndicator = "ui/hair/shampoo_indicate.png";
const char* const kShampooSound = "sounds/tool/ointment_use.mp3";
const char* const kNeckerchiefSound = "sounds/tool/facemask_use.mp3";
const char* const kWetHair = "HairDesign/hair_state_2_1.png";
const char* const kDriedHair = "HairDesign/hair_state_3.png";
const char* const kComb1Look = "HairDesign/hair_state_5.png";
const char* const kComb2Look = "HairDesign/hair_state_7.png";

// A step judged by coverage needs more than this share (exactly 0.3 is not enough).
constexpr float kDoneCoverage = 0.3f;
// The neckerchief is put on when it is dropped closer than this to the neck.
constexpr float kNeckerchiefReach = 200.f;
// The drier is done once the incoming hair is more opaque than this.
constexpr uint8_t kDriedOpacity = 230;
// From a main opacity of 255, seven ticks leave 185 and give the incoming hair 210, which is not
// enough; the eighth leaves 175 and gives 240, above 230. The step can then end at the release.
constexpr uint8_t kDrierStep = 10;
constexpr float kShampooHold = 1.5f;
constexpr float kHintTrip = 1.f;
constexpr float kIndicatorPulse = 0.5f;
constexpr float kShampooHandLeave = 0.5f;
constexpr float kShowerRiseY = 2000.f;
constexpr int kWaterFrames = 6;
constexpr int kScissorsFrames = 10;

const engine::Vec2 kShampooHandAnchor(0.71f, 0.5f);
const engine::Vec2 kShampooCanvasPlace(317.f, 73.5f);

// Frame files are numbered from 1, so callers add 1 to a counter that starts at 0.
std::string waterFrame(int n) { return "HairDesign/water/" + std::to_string(n) + ".png"; }
std::string scissorsFrame(int n) { return "ui/hair/scissors_d/" + std::to_string(n) + ".png"; }

// The node's content centre on the screen.
Vec2 worldCentre(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
}

// Where a canvas counts its coverage: the box its target shows on the screen, taken back into the
// canvas's own coordinates (those its strokes are counted in), so the cells stay over the
// picture wherever the canvas is and however it is scaled.
engine::Rect coverageRectOf(SmearNode* canvas) {
    engine::Sprite* shown = canvas->getSprite();
    const engine::Size size = shown->getContentSize();
    const engine::Rect world = GameUtils::getNodeTextureBoundingBox(shown);
    // The bounds start inside out, so the first corner replaces both. All four corners are
    // converted because on a turned canvas any of them may be the outermost.
    Vec2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vec2 high(-low.x, -low.y);
    for (const Vec2& corner : {Vec2(world.getMinX(), world.getMinY()), Vec2(world.getMaxX(), world.getMinY()),
                               Vec2(world.getMinX(), world.getMaxY()), Vec2(world.getMaxX(), world.getMaxY())}) {
        const Vec2 local = shown->convertToNodeSpace(corner);
        low = Vec2(std::min(low.x, local.x), std::min(low.y, local.y));
        high = Vec2(std::max(high.x, local.x), std::max(high.y, local.y));
    }
    // A turned canvas's box is larger than the canvas: only cells on the canvas can be painted.
    const engine::Rect box(low, engine::Size(high.x - low.x, high.y - low.y));
    const engine::Rect own(Vec2::ZERO, size);
    // Keeps the overlap of the box and the sprite. On a 200 by 100 sprite, a box from (-20, -10)
    // to (220, 110) becomes (0, 0) to (200, 100). Cells outside could not be painted and would
    // hold the fraction down.
    const float minX = std::max(box.getMinX(), own.getMinX()), minY = std::max(box.getMinY(), own.getMinY());
    const float maxX = std::min(box.getMaxX(), own.getMaxX()), maxY = std::min(box.getMaxY(), own.getMaxY());
    // With no overlap the whole sprite is used, so the caller does not get an empty or negative
    // rectangle.
    if (maxX <= minX || maxY <= minY) return own;
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool isScissors(const std::string& tag) { return tag == kScissors1 || tag == kScissors2; }
bool isBrush(const std::string& tag) { return tag == kColorBrush || tag == kHighlightBrush; }

}  // namespace

// The incoming hair gains opacity three times as fast as the main hair loses it: 255 gives 0, 200
// gives 165, and 170 or less gives 255. It is therefore opaque before the main hair is gone. The
// limit is applied before narrowing, since 765 does not fit in a byte.
uint8_t HairDesignScene::crossFadeOpacity(uint8_t a) {
    return static_cast<uint8_t>(std::min(255, 3 * (255 - static_cast<int>(a))));
}

// Null means no model, no such bone or no display on it, and callers have to test for it.
engine::Node* HairDesignScene::stepDisplay(const std::string& boneName) const {
    engine::Bone* bone = _model ? _model->getBone(boneName) : nullptr;
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

// Sets the opacity of the named bones from the main hair's, which is read and not changed. All
// displays are gathered first, so one missing bone leaves the others untouched instead of half of
// the look fading in.
void HairDesignScene::crossFadeBones(const std::vector<std::string>& boneNames) {
    engine::Node* main = stepDisplay(kMainHair);
    if (!main || boneNames.empty()) return;
    std::vector<engine::Node*> displays;
    for (const std::string& name : boneNames) {
        engine::Node* display = stepDisplay(name);
        if (!display) return;
        displays.push_back(display);
    }
    const uint8_t opacity = crossFadeOpacity(main->getOpacity());
    for (engine::Node* display : displays) display->setOpacity(opacity);
}

engine::ui::Widget* HairDesignScene::nextButton() const {
    if (!_buttonLayer || !_buttonLayer->getRootNode()) return nullptr;
    return _buttonLayer->findViewByName<engine::ui::Widget>(_buttonLayer->getRootNode(), kNextButton);
}

void HairDesignScene::toolAdded(Tool* tool) {
    if (!tool) return;
    // The order matters: setUpCoverage resets _stepDone, and setUpArrival may set it again for a
    // shower with no bubbles. The other way round, that shower would lose its way to finish.
    setUpCoverage(tool);
    setUpArrival(tool);
}

void HairDesignScene::setUpCoverage(Tool* tool) {
    _stepDone = false;
    // Set before the bone is looked up, so a tool with no trackable bone still becomes the current
    // one.
    _currentTool = tool;
    const std::string boneName = tool->getBoneName();
    engine::Node* display = stepDisplay(boneName);
    if (!display) {
        // A braced list names several bones: no one picture to track (the brushes never finish).
        if (!boneName.empty() && boneName.front() != '{')
            ENGINE_LOGW("HairDesignScene: %s: the model shows no bone %s; its coverage is not tracked",
                        tool->getToolTag().c_str(), boneName.c_str());
        return;
    }
    const engine::Rect rect(display->convertToWorldSpace(Vec2::ZERO), display->getContentSize());
    tool->setPrecentEnable(true);
    if (rect.size.width <= 0.f || rect.size.height <= 0.f) {
        // A bone canvas has no size of its own: its own grid tells how much of it was worked on.
        if (auto* canvas = dynamic_cast<SmearBone*>(display)) {
            canvas->setPrecentEnable(true);
            // The flag only goes up here: once the share has been passed, a later lower fraction
            // does not take the step back. toolEnd reads it at the release.
            canvas->setPercentDelegate([this](float fraction) {
                if (fraction > kDoneCoverage) _stepDone = true;
            });
            canvas->setPercentRect(coverageRectOf(canvas));
        }
    }
    tool->setPrecentDelegate([this](Tool* t, float fraction) { toolUseProgress(t, fraction); });
    tool->setPrecentRect(rect);
}

void HairDesignScene::setUpArrival(Tool* tool) {
    const std::string tag = tool->getToolTag();
    if (tag == kNeckerchief) {
        showNeckerchiefHint(tool);
    } else if (tag == kShampoo) {
        showShampooHand();
    } else if (tag == kShower) {
        auto* erase = dynamic_cast<Logic_VerticallyErase*>(tool->getLogic());
        if (!erase) {
            ENGINE_LOGW("HairDesignScene: the shower has no vertical-erase logic; it rinses nothing and is judged by coverage");
            return;
        }
        // The bubbles were gathered in _eraseList when the shampooHand step ended, and they are
        // what the shower has to rinse away.
        erase->addNode(_eraseList);
        // No bubbles to rinse (a lather that made none): the first release finishes the step.
        if (_eraseList.empty()) {
            ENGINE_LOGI("HairDesignScene: no bubbles to rinse; the shower's next release ends its step");
            _stepDone = true;
        }
    } else if (isScissors(tag)) {
        // The blades' frames come from the texture cache once, here; each tick swaps to one.
        std::string missing;
        _scissorsFrames.clear();
        for (int n = 1; n <= kScissorsFrames; ++n) {
            engine::Texture2D* frame = engine::TextureCache::getInstance()->addImage(scissorsFrame(n));
            if (!frame) missing += " " + std::to_string(n);
            // A missing frame is stored as an empty entry, so frame n stays at index n - 1 and the
            // later ones do not shift.
            _scissorsFrames.emplace_back(frame);
        }
        if (!missing.empty())
            ENGINE_LOGW("HairDesignScene: scissors frames missing:%s; those ticks keep the last frame", missing.c_str());
        if (!dynamic_cast<Logic_Eraser*>(tool->getLogic()))
            ENGINE_LOGW("HairDesignScene: %s has no eraser logic; its end clears no canvases", tag.c_str());
    } else if (isBrush(tag)) {
        // comb3Done or the previous press left the button disabled; it becomes touchable only now
        // that a brush has arrived.
        if (engine::ui::Widget* next = nextButton()) next->setTouchEnabled(true);
        const std::string category = tag == kColorBrush ? kColorCategory : kHighlightCategory;
        // Option 1 is set up in advance, so the brush has a picture and a target before the player
        // picks anything from the grid.
        const std::string image = brushImagePath(category, 1);
        tool->updateNormalImg(image);
        tool->updateUseImg(image);
        ToolBean bean = *tool->getToolBean();
        bean.targetPath = targetPathOf(category, 1);
        tool->setLogicData(bean);
        if (tag == kHighlightBrush) {
            if (auto* smear = dynamic_cast<Logic_SmearBones*>(tool->getLogic())) {
                smear->clearResults();
                smear->setShouldDrawSelfAtBegin(false);
            } else {
                ENGINE_LOGW("HairDesignScene: the highlight brush has no bone-painting logic; nothing to clear");
            }
        }
    } else if (tag == kComb1 || tag == kComb2 || tag == kComb3) {
        // The combs are judged in toolEnd by this logic alone, so the coverage tracked for them
        // does not finish their step.
        if (!dynamic_cast<Logic_CalcDistance*>(tool->getLogic()))
            ENGINE_LOGW("HairDesignScene: %s has no distance logic; it never finishes", tag.c_str());
    }
}

// The hint and the drop test share this point, so they cannot drift apart. Both callers check the
// display first, which keeps the zero fallback from being taken for a real target.
Vec2 HairDesignScene::neckerchiefAim(Tool* tool) const {
    engine::Node* display = stepDisplay(tool->getBoneName());
    return display ? worldCentre(display) : Vec2::ZERO;
}

void HairDesignScene::showNeckerchiefHint(Tool* tool) {
    engine::Node* display = stepDisplay(tool->getBoneName());
    engine::Sprite* normal = tool->getNormalSprite();
    if (!display || !normal) return;  // a missing bone was reported with the coverage
    engine::Sprite* hint = engine::Sprite::create(kHandHint);
    if (!hint) {
        ENGINE_LOGW("HairDesignScene: the hint picture %s is missing; no hint", kHandHint);
        return;
    }
    // The hint shows the very point the drop is judged against.
    engine::Node* content = getContentLayer();
    // The hint becomes a child of the content layer, so both world points are converted to that
    // layer's coordinates.
    const Vec2 from = content->convertToNodeSpace(worldCentre(normal));
    const Vec2 to = content->convertToNodeSpace(neckerchiefAim(tool));
    hint->setPosition(from);
    // endNeckerchief finds the hint by this name in order to remove it.
    hint->setName(kNeckerHintName);
    addToContentLayer(hint, 0, 0);
    // The way back takes no time, so the hand jumps to the tool and sets out again, for as long as
    // the hint exists.
    hint->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(kHintTrip, to), engine::MoveTo::create(0.f, from))));
}

void HairDesignScene::showShampooHand() {
    // This step has its own coverage value, because the lather is painted on the hand's canvas and
    // not on a bone of the model.
    _shampooCoverage = 0.f;
    engine::Sprite* hand = engine::Sprite::create(kShampooHandPicture);
    if (!hand) {
        ENGINE_LOGW("HairDesignScene: the hand %s is missing; the shampoo's next release ends its step",
                    kShampooHandPicture);
        return;
    }
    hand->setAnchorPoint(kShampooHandAnchor);
    hand->setPosition(CFVec2(150.f, 250.f, false, true));
    addToContentLayer(hand, 0, 0);
    _shampooHand = hand;
    SmearNode* canvas = SmearNode::create(kShampooTarget, kShampooBrush);
    if (!canvas) {
        ENGINE_LOGW("HairDesignScene: the shampoo canvas cannot be made; the shampoo's next release ends its step");
        return;
    }
    canvas->setPosition(kShampooCanvasPlace);
    // As a child of the hand, the canvas is placed in the hand's coordinates and leaves the scene
    // together with it.
    hand->addChild(canvas);
    _shampooCanvas = canvas;
    canvas->setPrecentEnable(true);
    canvas->setPercentDelegate([this](float fraction) { _shampooCoverage = fraction; });
    if (engine::Sprite* indicator = engine::Sprite::create(kShampooIndicator)) {
        const engine::Size size = canvas->getContentSize();
        indicator->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        indicator->setPosition(canvas->getPosition() + Vec2(size.width / 2.f, size.height / 2.f));
        indicator->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(kIndicatorPulse), engine::FadeOut::create(kIndicatorPulse))));
        hand->addChild(indicator);
    } else {
        ENGINE_LOGW("HairDesignScene: the indicator %s is missing", kShampooIndicator);
    }
    // Done last, because the rectangle is worked out through screen coordinates and needs the
    // canvas placed on the hand.
    canvas->setPercentRect(coverageRectOf(canvas));
}

bool HairDesignScene::touchTool(Tool*) { return true; }

void HairDesignScene::toolCanNotUse(Tool*) {}

void HairDesignScene::toolBegin(Tool* tool) {
    if (!tool) return;
    const std::string tag = tool->getToolTag();
    if (tag == kShower) {
        // The three timed tools share this counter, so each sets it back to 0 before its timer
        // starts.
        _animationFrame = 0;
        showBone(kWater);
        // The back hair stays hidden between uses of the shower and returns only when endShower
        // accepts the step.
        hideBone(kBackHair);
        changeBoneSkin(kMainHair, kWetHair);
        startStepTimer(kWaterTimer, [this](float dt) { updateWaterAnimation(dt); });
    } else if (tag == kDrier) {
        _animationFrame = 0;
        // The dried look is put on the incoming bone and hidden first; the timer then raises it as
        // the main hair fades.
        changeBoneSkin(kIncomingHair, kDriedHair);
        hideBone(kIncomingHair);
        startStepTimer(kDrierTimer, [this](float dt) { updateDrierUseAnimation(dt); });
    } else if (isScissors(tag)) {
        _animationFrame = 0;
        startStepTimer(kScissorsTimer, [this](float dt) { updateScissorsUseAnimation(dt); });
    } else if (isBrush(tag)) {
        // Moves the options out of the brush's way; toolEnd slides them back at the release.
        hideGrid(nullptr);
    }
}

void HairDesignScene::startStepTimer(const char* key, const std::function<void(float)>& tick) {
    // A new use starts its cycle again from the first frame.
    unschedule(key);
    schedule(tick, kTimerInterval, key);
}

void HairDesignScene::toolMove(Tool* tool) {
    // Only the shampoo paints from here, and a missing canvas makes the stroke a no-op instead of
    // an error.
    if (!tool || tool->getToolTag() != kShampoo || !_shampooCanvas) return;
    // The canvas takes world points.
    _shampooCanvas->draw(tool->getReponsePos());
    QVAudioUtil::getInstance()->playModelEffect(kShampooSound, kShampooHold);
}

void HairDesignScene::updateWaterAnimation(float) {
    // The frames go round: counter 0 shows 1.png, 5 shows 6.png and 6 shows 1.png again.
    changeBoneSkin(kWater, waterFrame(_animationFrame % kWaterFrames + 1));
    ++_animationFrame;
}

void HairDesignScene::updateDrierUseAnimation(float) {
    engine::Node* main = stepDisplay(kMainHair);
    engine::Node* incoming = stepDisplay(kIncomingHair);
    if (!main || !incoming) return;
    const uint8_t a = main->getOpacity();
    // Stops at 0 instead of wrapping round: 15 becomes 5, while 10 or 7 becomes 0. A plain byte
    // subtraction would turn 7 into 253 and bring the old hair back.
    const uint8_t faded = a <= kDrierStep ? 0 : static_cast<uint8_t>(a - kDrierStep);
    main->setOpacity(faded);
    // Derived from the main hair's new opacity and not from a counter, so the pair stays matched
    // and a second use goes on from where the fade stopped.
    incoming->setOpacity(crossFadeOpacity(faded));
}

void HairDesignScene::updateScissorsUseAnimation(float) {
    const int index = _animationFrame % kScissorsFrames;
    // Advances even when there is no sprite or frame to show, so the cycle keeps its pace.
    ++_animationFrame;
    engine::Sprite* use = _currentTool ? _currentTool->getUseSprite() : nullptr;
    if (!use) return;
    // Held since the scissors arrived; a missing frame (reported then) keeps the frame shown.
    engine::Texture2D* texture =
        static_cast<size_t>(index) < _scissorsFrames.size() ? _scissorsFrames[static_cast<size_t>(index)].get() : nullptr;
    if (!texture) {
        const std::string frame = scissorsFrame(index + 1);
        texture = engine::TextureCache::getInstance()->getTextureForKey(frame);
    }
    if (texture) use->setTexture(texture);
}

void HairDesignScene::toolUseProgress(Tool* tool, float fraction) {
    if (!tool) return;
    // A tool with this logic is judged by what it has rinsed, and its coverage fraction is
    // ignored.
    if (auto* erase = dynamic_cast<Logic_VerticallyErase*>(tool->getLogic())) {
        // Nothing handed in counts as rinsed: the step cannot wait for bubbles that never were.
        if (erase->getInitialCount() <= 0 || erase->isLogicFinished()) _stepDone = true;
        return;
    }
    if (fraction > kDoneCoverage) _stepDone = true;
}

void HairDesignScene::logicDone(engine::EventCustom*) {}

void HairDesignScene::logicBegin(engine::EventCustom*) {}

void HairDesignScene::logicMove(engine::EventCustom* event) {
    // The cast is unchecked: whoever raises this event has to attach a LogicData or null.
    auto* data = event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
    Tool* tool = data ? data->tool : nullptr;
    if (!tool) return;
    const std::string tag = tool->getToolTag();
    // The first two combs fade in the next look together with a hair bone of their own; the third
    // brings in only its own bone.
    if (tag == kComb1) {
        crossFadeBones({kIncomingHair, kComb1Hair});
    } else if (tag == kComb2) {
        crossFadeBones({kIncomingHair, kComb2Hair});
    } else if (tag == kComb3) {
        crossFadeBones({kComb3Hair});
    }
}

void HairDesignScene::toolEnd(Tool* tool) {
    if (!tool) return;
    // Held through the whole end: a step's end may take this very tool off the scene.
    engine::RefPtr<Tool> keep(tool);
    const std::string tag = tool->getToolTag();
    OperateLogic* logic = tool->getLogic();
    // A branch fills this only when its step is complete. The neckerchief and the shower leave it
    // empty because they handle their own endings.
    std::function<void()> continuation;
    if (tag == kNeckerchief) {
        endNeckerchief(tool);
    } else if (tag == kShampoo) {
        // Without a canvas there is nothing to lather: the step is not held up by it.
        if (_shampooCoverage > kDoneCoverage || !_shampooCanvas) {
            // The hand takes its canvas along and removes itself after the move. Both pointers are
            // dropped at once, so a later toolMove does not draw on a canvas that is leaving.
            if (_shampooHand)
                _shampooHand->runAction(engine::Sequence::create(
                    engine::MoveBy::create(kShampooHandLeave, Vec2(-300.f, 0.f)), engine::RemoveSelf::create()));
            _shampooHand = nullptr;
            _shampooCanvas = nullptr;
            continuation = [this] { loadNextTool(); };
            QVAudioUtil::getInstance()->stopEffectByPath(kShampooSound);
        }
    } else if (tag == kShampooHand) {
        if (_stepDone) {
            // The results of this step are collected for the shower, which receives them on its
            // arrival.
            if (logic) LogicNodes::appendNew(_eraseList, logic->getLogicResults());
            continuation = [this] { loadNextTool(); };
        }
    } else if (tag == kShower) {
        endShower(tool);
    } else if (tag == kDrier) {
        // Stopped at every release. If the hair is not dry yet, the main hair keeps its faded
        // opacity and the next use continues from it.
        unschedule(kDrierTimer);
        engine::Node* incoming = stepDisplay(kIncomingHair);
        if (incoming && incoming->getOpacity() > kDriedOpacity) {
            // The main hair takes over the dried look, and the incoming bone is then loaded with
            // the look the first comb fades in.
            showBone(kMainHair);
            hideBone(kIncomingHair);
            changeBoneSkin(kMainHair, kDriedHair);
            changeBoneSkin(kIncomingHair, kComb1Look);
            continuation = [this] { loadNextTool(); };
        }
    } else if (tag == kComb1 || tag == kComb2 || tag == kComb3) {
        auto* distance = dynamic_cast<Logic_CalcDistance*>(logic);
        if (distance && distance->isLogicDone()) {
            if (tag == kComb1) continuation = [this] { comb1Done(); };
            if (tag == kComb2) continuation = [this] { comb2Done(); };
            if (tag == kComb3) continuation = [this] { comb3Done(); };
        }
    } else if (isScissors(tag)) {
        // The blades stop at every release, whether or not enough has been cut.
        unschedule(kScissorsTimer);
        if (_stepDone) {
            // The tool is passed along because its eraser logic holds the canvases that have to be
            // cleared.
            if (tag == kScissors1) continuation = [this, tool] { scissors1Done(tool); };
            if (tag == kScissors2) continuation = [this, tool] { scissors2Done(tool); };
        }
    } else if (isBrush(tag)) {
        showGrid(nullptr);
    }
    // With no continuation the tool stays enabled and on screen, so the player can go on with the
    // step.
    if (continuation) finishStep(tool, continuation);
}

void HairDesignScene::endNeckerchief(Tool* tool) {
    engine::Node* display = stepDisplay(tool->getBoneName());
    if (!display) return;
    // A drop at 199 units is accepted and one at exactly 200 is not; the neckerchief then stays
    // available for another try.
    if (tool->getReponsePos().distance(neckerchiefAim(tool)) >= kNeckerchiefReach) return;
    tool->setEnable(false);
    display->setOpacity(255);
    doObtainFansAnimation();
    // The tool is taken away at once with no slide, since the neckerchief now shows on the model.
    // This is the case that needs toolEnd to hold a reference.
    loadNextTool();
    QVAudioUtil::getInstance()->playEffect(kNeckerchiefSound);
    if (engine::Node* hint = getContentLayer()->getChildByName(kNeckerHintName)) {
        hint->stopAllActions();
        hint->removeFromParent();
    }
}

void HairDesignScene::endShower(Tool* tool) {
    // The water stops at each release, even when bubbles remain.
    hideBone(kWater);
    unschedule(kWaterTimer);
    // Judged once more at the release: the last sweep may have come after the last new cell.
    if (auto* erase = dynamic_cast<Logic_VerticallyErase*>(tool->getLogic()))
        if (erase->getInitialCount() <= 0 || erase->isLogicFinished()) _stepDone = true;
    if (!_stepDone) return;
    showBone(kBackHair);
    tool->stopToolAction();
    tool->setEnable(false);
    doObtainFansAnimation();
    // Emptied now that the bubbles are rinsed, so neither the list nor the logic keeps them once
    // the step is over.
    _eraseList.clear();
    if (OperateLogic* logic = tool->getLogic()) logic->clearResults();
    // The shower rises straight up at its own x instead of leaving to the left, which is why it
    // does not go through finishStep.
    tool->runAction(engine::Sequence::create(engine::MoveTo::create(kStepLeave, Vec2(tool->getPositionX(), kShowerRiseY)),
                                             engine::CallFunc::create([this] { loadNextTool(); })));
}

void HairDesignScene::finishStep(Tool* tool, const std::function<void()>& continuation) {
    // Disabled before it leaves, so it cannot be used again during the half second of the move.
    // The continuation runs as the last part of the tool's own action, while the tool is still in
    // the scene.
    tool->setEnable(false);
    tool->stopToolAction();
    doObtainFansAnimation();
    tool->runAction(engine::Sequence::create(engine::MoveBy::create(kStepLeave, Vec2(-SCREEN_SIZE.width, 0.f)),
                                             engine::CallFunc::create(continuation)));
}

// The incoming bone already shows this same picture, so handing it over to the main hair changes
// nothing visible. The comb's own bone stays on for the scissors that follow.
void HairDesignScene::comb1Done() {
    showBone(kMainHair);
    showBone(kComb1Hair);
    hideBone(kIncomingHair);
    changeBoneSkin(kMainHair, kComb1Look);
    loadNextTool();
}

void HairDesignScene::clearCutCanvases(Tool* tool) {
    auto* eraser = tool ? dynamic_cast<Logic_Eraser*>(tool->getLogic()) : nullptr;
    if (!eraser) return;  // reported on arrival
    for (SmearBone* canvas : eraser->getScribbleNodes()) canvas->clearSelf();
}

// The cut hair bone is cleared and hidden, and the incoming bone gets the look that the second
// comb fades in.
void HairDesignScene::scissors1Done(Tool* tool) {
    clearCutCanvases(tool);
    hideBone(kComb1Hair);
    changeBoneSkin(kIncomingHair, kComb2Look);
    loadNextTool();
}

// Same handover as after the first comb, with the second look and its own hair bone left for the
// second scissors.
void HairDesignScene::comb2Done() {
    showBone(kMainHair);
    showBone(kComb2Hair);
    hideBone(kIncomingHair);
    changeBoneSkin(kMainHair, kComb2Look);
    loadNextTool();
}

// No new look is loaded into the incoming bone, because the third comb fades in only its own bone.
void HairDesignScene::scissors2Done(Tool* tool) {
    clearCutCanvases(tool);
    hideBone(kComb2Hair);
    loadNextTool();
}

// From here on only the third comb's bone stands for these layers; the main, second comb and
// incoming bones are all hidden.
void HairDesignScene::comb3Done() {
    hideBone(kMainHair);
    hideBone(kComb2Hair);
    hideBone(kIncomingHair);
    showBone(kComb3Hair);
    loadNextTool();  // the colour brush comes in and makes the next button touchable
    // The button appears at once but cannot be pressed yet. The brush enables it at the end of its
    // slide, which comes after this line.
    if (engine::ui::Widget* next = nextButton()) {
        next->setVisible(true);
        next->setTouchEnabled(false);
    }
    if (_buttonLayer) _buttonLayer->playUIAction("btn_in", false);
    // The adapter has to exist before changeGridData, which would otherwise stop at its assertion
    // or leave the grid without options.
    initGridAndAdapter();
    changeGridData(kColorCategory);
}
