#include "ScenePlaceholder.h"

#include "AchievementScene.h"
#include "DressUpScene.h"
#include "GuitarDiyScene.h"
#include "HairDesignScene.h"
#include "HomeScene.h"
#include "LiveScene.h"
#include "MakeUpScene.h"
#include "MapScene.h"
#include "SceneEnter.h"
#include "StageScene.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
struct Entry {
    int type;
    const char* name;
    Scene* (*create)();
    Color4B background;
};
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
}  // namespace

std::string ScenePlaceholder::sceneName(int type) {
    const Entry* e = find(type);
    return e ? e->name : "";
}

int ScenePlaceholder::sceneType(const std::string& name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return e.type;
    return 0;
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
    if (entry == nullptr || !initWithCSBFile(kLayoutFile)) return false;
    _type = type;
    setName(entry->name);

    const Size visible = Director::getInstance()->getVisibleSize();
    addToBgLayer(LayerColor::create(entry->background, visible.width, visible.height));
    if (auto* title = findViewByName<ui::Text>(getRootNode(), "title")) title->setString(entry->name);
    // No button to the scene itself.
    if (auto* own = findViewByName<ui::Button>(getRootNode(), kButtonPrefix + sceneName(type))) own->setVisible(false);
    return true;
}

void ScenePlaceholder::onButtonClick(Ref* sender, ui::Widget::TouchEventType phase) {
    if (phase != ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) return;
    const std::string& name = node->getName();
    const std::string prefix = kButtonPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return;
    const int target = sceneType(name.substr(prefix.size()));
    if (target != 0 && target != _type) enterScene(target);
}
