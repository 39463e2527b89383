/*
 * Keeps one table of the nine scene types and builds everything else from it: the name of a type,
 * a new scene of that type, and a plain menu screen. Each lookup goes through find(), so an
 * unknown type ends in an empty name, a null scene or a failed init. initWithType() paints the
 * row's background, writes the title and asks addButton() for one button per other row. A tap
 * released inside a button goes to enterScene(), which hands the type to SceneEnter and does not
 * use the table.
 */
#include "ScenePlaceholder.h"

#include "AchievementScene.h"
#include "DressUpScene.h"
#include "GuitarDiyScene.h"
#include "HairDesignScene.h"
#include "HomeScene.h"
#include "LiveScene.h"
#include "MakeUpScene.h"
#include "MapScene.h"
#include "NodeHelper.h"
#include "SceneEnter.h"
#include "StageScene.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Transition.h"

using namespace engine;

namespace {
struct Entry {
    int type;
    const char* name;
    Scene* (*create)();
    Color4B background;
};
// Row order is also the top-to-bottom order of the buttons, because initWithType() walks this
// array.
const Entry kEntries[] = {
    {1, "HomeScene", &HomeScene::createScene, Color4B(255, 214, 102, 255)},
    {2, "MapScene", &MapScene::createScene, Color4B(140, 200, 120, 255)},
    {3, "MakeUpScene", &MakeUpScene::createScene, Color4B(240, 160, 190, 255)},
    {4, "DressUpScene", &DressUpScene::createScene, Color4B(180, 150, 230, 255)},
    {5, "StageScene", &StageScene::createScene, Color4B(120, 170, 230, 255)},
    {6, "GuitarDiyScene", &GuitarDiyScene::createScene, Color4B(230, 140, 100, 255)},
    {7, "LiveScene", &LiveScene::createScene, Color4B(110, 110, 160, 255)},
    {8, "HairDesignScene", &HairDesignScene::createScene, Color4B(120, 210, 210, 255)},
    {9, "AchievementScene", &AchievementScene::createScene, Color4B(210, 190, 120, 255)},
};

const Entry* find(int type) {
    for (const Entry& e : kEntries)
        if (e.type == type) return &e;
    return nullptr;
}

constexpr float kButtonWidth = 360.f;
constexpr float kButtonHeight = 72.f;
constexpr float kButtonGap = 18.f;
const Color4B kButtonColor(60, 60, 80, 255);
}  // namespace

std::string ScenePlaceholder::sceneName(int type) {
    const Entry* e = find(type);
    return e ? e->name : "";
}

Scene* ScenePlaceholder::createSceneOfType(int type) {
    const Entry* e = find(type);
    return e ? e->create() : nullptr;
}

void ScenePlaceholder::enterScene(int type) {
    SceneEnter::getInstance()->enterScene(static_cast<SceneEnter::SceneType>(type), ADS_TYPE_FULLSCREEN);
}

bool ScenePlaceholder::initWithType(int type) {
    const Entry* entry = find(type);
    // The type is looked up first, so an unknown one fails before the base layer is initialised.
    if (entry == nullptr || !CFLayer::init()) return false;
    _type = type;
    setName(entry->name);

    const Size visible = Director::getInstance()->getVisibleSize();
    addToBgLayer(LayerColor::create(entry->background, visible.width, visible.height));

    if (Label* title = Label::createWithSystemFont(entry->name, NodeHelper::kTextTipFont, 48)) {
        title->setName("title");
        title->setColor(Color3B(40, 40, 40));
        title->setPosition(Vec2(visible.width * 0.5f, visible.height - 90.f));
        addToUILayer(title);
    }
    // The row number advances only when a button is made, so skipping the own type leaves no gap:
    // on type 3, types 1, 2 and 4 take rows 0, 1 and 2.
    int row = 0;
    for (const Entry& e : kEntries)
        if (e.type != type) addButton(e.type, row++);
    return true;
}

void ScenePlaceholder::addButton(int targetType, int row) {
    const Size visible = Director::getInstance()->getVisibleSize();
    const float top = visible.height - 200.f;
    // Rows are 72 + 18 = 90 apart. In a view 960 high the top is 760, so row 0 is centred at 724
    // and row 7, the last, at 94.
    const Vec2 centre(visible.width * 0.5f, top - row * (kButtonHeight + kButtonGap) - kButtonHeight * 0.5f);

    LayerColor* button = NodeHelper::getInstance()->createLayerColor(Rect(centre, Size(kButtonWidth, kButtonHeight)),
                                                                     kButtonColor);
    button->setName("btn_" + sceneName(targetType));
    if (Label* text = Label::createWithSystemFont(sceneName(targetType), NodeHelper::kTextTipFont, 30)) {
        text->setPosition(Vec2(kButtonWidth * 0.5f, kButtonHeight * 0.5f));
        button->addChild(text);
    }
    addToUILayer(button);
    // The type is captured by value, since the handler runs long after this call has returned.
    NodeHelper::getInstance()->addNodeEvent(button, [targetType](NodeHelper::_EventParams e) {
        if (e.isTouchEndedInSide()) enterScene(targetType);
    });
}
