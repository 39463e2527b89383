/*
 * Builds a complete small map out of generated text and pictures, so that map tests need no real
 * assets. SetUp writes the inputs, loads the tables and clears the singletons. A test then calls
 * enter() or arrive(), which replace the running scene and set the shared scene and map pointers.
 * The remaining helpers read through those pointers, so they can be used only after a map was
 * made, and nodes fetched before another arrival must not be used after it.
 */
#pragma once
// The map hub on the 640 x 960 headless view: a small town armature "map" (every bone the map
// looks up, a movement per area, "shopping_mall" 0.5 s long), the HUD with the notepad, the
// ranking and home buttons and a 10-frame "btn_in", the fans counter, the hand hint, the guide
// panel, the level table and a to-do list of two tasks, over a fresh store and a manual clock.
#include <string>
#include <vector>

#include "GameData.h"
#include "GuideLayer.h"
#include "LvManager.h"
#include "MapScene.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "RatingGuideLayer.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "ShopLayer.h"
#include "TodoManager.h"
#include "UIButtonLayer.h"
#include "UiFixture.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/platform/UserDefault.h"

namespace maptest {

// std::to_string writes six decimals, so -220 becomes "-220.000000". A test that searches the
// export for a bone has to spell its numbers the same way.
inline std::string bone(const std::string& name, float x, float y) {
    return R"({"name": ")" + name + R"(", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(, "displays": [{"image": "dot.png"}]})";
}

// Ten key frames a second: an area's movement lasts 0.4 s, the store's 0.5 s.
inline std::string mapExport(const std::vector<std::string>& without = {}) {
    struct B {
        const char* name;
        float x, y;
    };
    // Positions count from the armature's origin, which lies at the middle of the view, (320,
    // 480). So "show_center_7" at (10, -50) comes out at (330, 430) in the world.
    const std::vector<B> bones = {{"bg", 0, 0},
                                  {"makeupmask", -220, -140},
                                  {"dressmask", -110, -350},
                                  {"show_center_7", 10, -50},
                                  {"hair_design_7", -190, 100},
                                  {"beauty_center_7", -220, -140},
                                  {"dress_boutique_4", -110, -350},
                                  {"guitar_diy_6", 120, -325},
                                  {"stage_design_5", 210, 110}};
    std::string list;
    for (const B& b : bones) {
        bool skip = false;
        for (const std::string& w : without) skip = skip || w == b.name;
        if (skip) continue;
        // The comma depends on what is already in the list, not on the index, so the JSON stays
        // valid even when the first bone is left out.
        list += (list.empty() ? "" : ",") + bone(b.name, b.x, b.y);
    }
    // The looping "map" movement is the idle state: tests read its name to tell that no area is
    // playing.
    std::string movements = R"({"name": "map", "duration": 10, "loop": true, "durationTo": 0, "bones": {}})";
    // The names come from the map's own table, so an area added there gets a movement here without
    // a second list to keep in step.
    for (const MapScene::_EachModuleLayer& m : MapScene::moduleTable()) {
        const int frames = m.boneName == "shopping_mall" ? 5 : 4;
        movements += R"(, {"name": ")" + m.boneName + R"(", "duration": )" + std::to_string(frames) +
                     R"(, "loop": false, "durationTo": 0, "bones": {}})";
    }
    return R"({"frameRate": 10, "armatures": [{"name": "map", "bones": [)" + list + R"(], "movements": [)" +
           movements + "]}]}";
}

inline std::string hudLayout(bool withNotepad = true) {
    // The comma belongs to the notepad's text, so the children array is valid with the button and
    // without it.
    std::string notepad = withNotepad ? R"({"kind": "Button", "name": "btn_notepad", "position": [80, 900], "size": [80, 80]},)" : "";
    return R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "map_hud", "size": [640, 960], "children": [)" +
           notepad + R"(
    {"kind": "Sprite", "name": "guide_1", "texture": "dot.png", "position": [120, 930]},
    {"kind": "Button", "name": "btn_ranking", "position": [200, 900], "size": [80, 80]},
    {"kind": "Button", "name": "btn_home", "position": [560, 900], "size": [80, 80]}]},
  "timeline": {"duration": 40, "animations": [{"name": "default", "start": 0, "end": 1},
    {"name": "btn_in", "start": 2, "end": 11}, {"name": "btn_getfree_out", "start": 20, "end": 30}], "tracks": []}})";
}

inline const char* kFans = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "fans_root", "size": [640, 960], "children": [
    {"kind": "Panel", "name": "fans", "position": [400, 880], "size": [200, 60]}]}})";
inline const char* kHand = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "click_root"},
  "timeline": {"duration": 10, "animations": [{"name": "click", "start": 0, "end": 10}], "tracks": []}})";
// "in" runs once into "standby". The text is empty here, as the words come from the guide table
// written in SetUp.
inline const char* kGuidePanel = R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "map_guide_root", "size": [640, 960], "children": [
    {"kind": "Text", "name": "Text_1", "position": [320, 150], "text": ""},
    {"kind": "Button", "name": "btn_skip", "position": [560, 60], "size": [120, 60]}]},
  "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 20}, {"name": "standby", "start": 21, "end": 40}],
               "tracks": []}})";
// 100 particles a second for 0.1 s make 10, which is also the maximum. With a life of 0.3 s the
// burst is over after about 0.4 s.
inline const char* kBurst = R"({"maxParticles": 10, "duration": 0.1, "emissionRate": 100, "life": 0.3, "startSize": 8})";

}  // namespace maptest

// Base for the map tests. It owns no nodes: the running scene does, and the pointers kept here
// follow the latest arrival.
class MapFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        using namespace maptest;
        writeSolidPng("dot.png", 20, 20, engine::Color4B(255, 80, 160, 255));
        writeSolidPng("ui/bg/map_bg.jpg", 64, 96, engine::Color4B(120, 200, 255, 255));
        writeSolidPng(MapScene::kTickPicture, 30, 30, engine::Color4B(0, 200, 0, 255));
        writeSolidPng(MapScene::kMakeupMask, 120, 120, engine::Color4B(255, 255, 255, 255));
        writeSolidPng(MapScene::kDressMask, 120, 120, engine::Color4B(255, 255, 255, 255));
        writeText(MapScene::kArmatureFile, mapExport());
        writeText(MapScene::kHudLayout, hudLayout());
        writeText("res/fans.csb", kFans);
        writeText(MapScene::kHandLayout, kHand);
        writeText(GuideLayer::kPanelLayout, kGuidePanel);
        // The first row is the column header, so the guide has two lines of text to show.
        writeText(MapScene::kGuideTable, "value\r\nThis is your town!\r\nTap a building\r\n");
        for (const char* particle : {MapScene::kTickParticle, MapScene::kModuleParticle}) writeText(particle, kBurst);
        writeText(LvManager::kTableFile,
                  "level,upgradeFansNumber,obtainFansNumber,achievementName\r\n1,0,3,Garage\r\n2,100,23,School\r\n"
                  "3,300,24,Legend\r\n");
        // The table has to be written before it is loaded. Its limits make a balance below 100
        // level 1, from 100 level 2 and from 300 level 3.
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        writeText(TodoManager::kTableFile, "taskName,taskInitStatus,taskDescription\r\nMakeUpScene,1,Make-up\r\nLiveScene,1,Concert\r\n");
        TodoManager::getInstance()->loadTable(TodoManager::kTableFile);
        // Random draws give their lowest value (the level reward's 1 .. 50 gives 1).
        NodeHelper::getInstance()->setRandomSource([] { return 0; });
        // These singletons outlive a test. A module name left over would send a tick flying at the
        // next arrival, and an old counter or scene type would spoil the checks on what was
        // entered.
        GameData::getInstance()->setRecentlyFinishedModuleName("");
        QVAdsManager::getInstance()->clearDelegates();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCounter(0);
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
        RatingGuideLayer::resetClosedThisRun();
    }
    void TearDown() override {
        NodeHelper::getInstance()->setRandomSource(nullptr);
        GameData::getInstance()->setRecentlyFinishedModuleName("");
        LvManager::getInstance()->loadTable(LvManager::kTableFile);
        // The nodes go first: the reset lets go of the scene and clearing the pool frees what was
        // waiting there. The armature data is destroyed after that, when no armature is left to
        // use it.
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
        SceneManager::getInstance()->reset();
        // The pointer is static and would still name a store from this test when the next one
        // checks that none is open.
        ShopLayer::m_pShopLayer = nullptr;
        engine::ArmatureDataManager::destroyInstance();
        UiFixture::TearDown();
    }
    // Guides already seen, so that an arrival runs the progression chain.
    void guidesSeen() {
        // The flags hand over from one arrival to the next: first entry gives the make-up guide,
        // then the dress flag its guide, then the to-do flag its own. With all three false no
        // guide is due.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey(MapScene::kFirstEnterKey, false);
        store->setBoolForKey(MapScene::kGuideToDressKey, false);
        store->setBoolForKey(MapScene::kGuideTodoKey, false);
    }
    // A fresh running scene holding a new map, before its entrance ends.
    MapScene* enter() {
        // Clears away the former scene before the new map is created, so a test can arrive several
        // times in a loop. The store and the singletons not reset here keep their values, which
        // lets one arrival affect the next.
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
        SceneManager::getInstance()->reset();
        engine::EngineThread::clear();
        scene = runScene();
        map = MapScene::create();
        // If the map could not be made, map is null and goes back to the caller as such, so a test
        // can assert on it.
        if (map) scene->addChild(map);
        return map;
    }
    // The map with its entrance played to the end.
    MapScene* arrive() {
        // "btn_in" lasts 10 frames, about 0.17 s at 60 frames a second, so 0.3 s covers it and
        // leaves time for what follows it.
        if (enter()) seconds(0.3);
        return map;
    }
    // The centre of the area with that tag, in world coordinates.
    engine::Vec2 areaCentre(int tag) {
        // Tags run from 1 to 8 and the table from 0, so tag 3 reads entry 2. The rectangles are in
        // the armature's space and need converting before they can be tapped.
        const engine::Rect& r = MapScene::areaRects()[tag - 1];
        return map->getMapArmature()->convertToWorldSpace(
            engine::Vec2(r.getMinX() + r.size.width * 0.5f, r.getMinY() + r.size.height * 0.5f));
    }
    engine::Node* hudNode(const std::string& name) { return map->getHud()->getRootNode()->seekByName(name); }
    engine::Vec2 worldCentre(engine::Node* node) {
        // World conversion counts from the node's lower left corner, so half the size gives the
        // centre whatever the anchor point is.
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    std::string movement() { return map->getMapArmature()->getAnimation()->getCurrentMovementID(); }
    // Two locks share one tag on different parents: the scene is locked from an accepted tap until
    // the module is entered, the map while the HUD comes in.
    bool sceneLocked() { return scene->getChildByTag(NodeHelper::kLockScreenTag) != nullptr; }
    bool mapLocked() { return map->getChildByTag(NodeHelper::kLockScreenTag) != nullptr; }
    // Guide overlays shown over the map.
    int guides() {
        // Guides are recognised by their z-order among the map's children, not by type.
        int n = 0;
        for (engine::Node* child : map->getChildren()) n += child->getLocalZOrder() == GuideLayer::kClippingZOrder;
        return n;
    }
    engine::Node* hand() { return map->getUILayer()->getChildByName(MapScene::kHandName); }
    // Nodes on the UI layer showing the tick picture.
    engine::Node* tick() {
        // The hand is told apart by its name. The level popup uses the same z-order, so the result
        // means a tick only while no popup is shown.
        for (engine::Node* child : map->getUILayer()->getChildren())
            if (child->getLocalZOrder() == MapScene::kTopZOrder && child->getName() != MapScene::kHandName) return child;
        return nullptr;
    }

    // Owned by the scene, not by the fixture. Null until the first enter(), and replaced by each
    // later one.
    MapScene* map = nullptr;
};
