#include "MakeUpScene.h"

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
#include "TodoManager.h"
#include "Tool.h"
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
[[maybe_unused]] Vec2 modelPoint(float dx = 0.f) {
    return CFVec2(SCREEN_SIZE.width / 2.f + dx, SCREEN_SIZE.height / 2.f - kModelDrop);
}

[[maybe_unused]] Vec2 gridOutPoint() { return CFVec2(SCREEN_SIZE.width, SCREEN_SIZE.height / 2.f + DESIGN_OFFSET.height); }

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

MakeUpScene::~MakeUpScene() {}

bool MakeUpScene::init() { return MakeUpLayer::initWithNoFile(); }

engine::Rect MakeUpScene::designRect(float x, float y, float width, float height) {
    Vec2 origin = CFVec2(x, y, false, true);
    engine::Size size = rigFramework::CFSize(engine::Size(width, height));
    return engine::Rect(origin.x, origin.y, size.width, size.height);
}

int MakeUpScene::lastPage() const { return _toolBar ? _toolBar->getPageCount() : 1; }

void MakeUpScene::initModel() {}
void MakeUpScene::replaceModel() {}
void MakeUpScene::initSaveBoneNames(std::vector<std::string>&) {}
void MakeUpScene::initSaveBoneNamesEyelash(std::vector<std::string>&) {}
void MakeUpScene::initGridAndAdapter() {}
void MakeUpScene::showGrid() {}
void MakeUpScene::hideGrid() {}
void MakeUpScene::pageChange(int page) { MakeUpLayer::pageChange(page); }
bool MakeUpScene::changeClothes(const std::string& category, long index) {
    return MakeUpLayer::changeClothes(category, index);
}
void MakeUpScene::changeGridDataSuitble(const std::string& category) { MakeUpLayer::changeGridData(category); }
void MakeUpScene::initUi() {}
void MakeUpScene::initRemover() {}
void MakeUpScene::showRemoverTable() {}
void MakeUpScene::hideRemoverTable() {}
void MakeUpScene::uiClick(engine::Ref*, engine::ui::Widget::TouchEventType) {}
void MakeUpScene::removePrompt() {}
bool MakeUpScene::changeRougeIndex(Tool*) { return false; }
bool MakeUpScene::changeLipRougeIndex(Tool*) { return false; }
void MakeUpScene::previewChanged(bool) {}
void MakeUpScene::finishSequence() {}
bool MakeUpScene::onBackKeyDown() { return true; }
void MakeUpScene::onEnter() { MakeUpLayer::onEnter(); }
void MakeUpScene::onExit() { MakeUpLayer::onExit(); }
void MakeUpScene::onEnterTransitionDidFinish() {}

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
