/*
 * Builds a miniature concert on disk and lets tests drive it. SetUp fixes the view size, resets
 * managers that outlive a test, installs a seeded random source, writes the asset tree and starts
 * a scene. A test then adjusts game data or assets, calls enter or enterShow, and moves time with
 * frames or advance. The press helpers call the layer's click handlers directly, while tap goes
 * through the director's touch input. Choices and assets have to be in place before the layer is
 * created, and TearDown restores the shared singletons for the next test.
 */
#pragma once
// The concert on a small asset tree of its own at 640 x 960: a layout with the five buttons and
// the clock, a HUD with a done and a map button, a 0.2 s count-down, a three-phrase music
// table, a band and a dress skeleton with the instrument and clothing slots, a stage armature
// with the floor and wallpaper bones and five movements, and the pictures the stage choices
// name. Entered on a running scene with a manual clock and a fixed random source.
#include <filesystem>
#include <string>
#include <vector>

#include "../startup/StartupFixture.h"
#include "GameData.h"
#include "IRCManager.h"
#include "LiveScene.h"
#include "NodeHelper.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "SpineUtils.h"
#include "UIButtonLayer.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/base/EngineThread.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/events/TouchInput.h"
#include "engine/renderer/Texture2D.h"
#include "engine/ui/Text.h"

namespace livetest {

// The node names matter more than the places: pressButton and clock find their targets by them.
// The entrance runs from frame 0 to 6 at 60 fps, so it lasts 0.1 s.
inline const char* kLayout = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "live_root", "size": [640, 960],
  "children": [
    {"kind": "Button", "name": "light", "size": [60, 60], "position": [40, 40]},
    {"kind": "Button", "name": "music", "size": [60, 60], "position": [120, 40]},
    {"kind": "Button", "name": "particle", "size": [60, 60], "position": [200, 40]},
    {"kind": "Button", "name": "btn_photos", "size": [60, 60], "position": [280, 40]},
    {"kind": "Button", "name": "handclap", "size": [60, 60], "position": [360, 40]},
    {"kind": "Sprite", "name": "time_bg3", "position": [560, 900]},
    {"kind": "Sprite", "name": "time_node_4", "position": [560, 900], "rotation": 10},
    {"kind": "Text", "name": "minute", "text": "--", "position": [540, 900]},
    {"kind": "Text", "name": "second", "text": "--", "position": [580, 900]}]},
  "timeline": {"frameRate": 60, "duration": 6, "animations": [{"name": "in", "start": 0, "end": 6}], "tracks": []}})";

// The two button animations use separate frame ranges, 1 to 6 and 7 to 12, on one timeline. Once
// the show has started, the done button is found under LiveScene::kNextButton instead.
inline const char* kHud = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "hud_root", "size": [640, 960],
  "children": [
    {"kind": "Button", "name": "btn_map", "size": [60, 60], "position": [40, 900]},
    {"kind": "Button", "name": "btn_done", "size": [60, 60], "position": [600, 40]}]},
  "timeline": {"frameRate": 60, "duration": 12, "animations": [{"name": "default", "start": 0, "end": 0},
    {"name": "btn_in", "start": 1, "end": 6}, {"name": "btn_out", "start": 7, "end": 12}], "tracks": []}})";

// Twelve frames at 60 fps make the 0.2 s, far inside the frame limit of enterShow.
inline const char* kCountDown = R"({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "count_root", "size": [640, 960],
  "children": [{"kind": "Text", "name": "count", "text": "3"}]},
  "timeline": {"frameRate": 60, "duration": 12, "animations": [{"name": "in", "start": 0, "end": 12}], "tracks": []}})";

// The single region covers the whole page, so the page.png written beside this atlas has to be 16
// x 16.
inline const char* kAtlas =
    "page.png\nsize: 16, 16\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n"
    "base\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n";

// A skeleton of one bone whose slots all show "base"; the animations are empty but last 1 s.
inline std::string skeletonJson(const std::vector<std::string>& slots, const std::vector<std::string>& skins,
                                const std::vector<std::string>& animations) {
    // The slot list and the default skin's attachments grow in one loop, because a slot shows its
    // picture only if the skin holds an attachment under the same slot and name. For the slot
    // "drum_1" that is an attachment "drum_1" inside the entry "drum_1", with the path "base"
    // leading to the atlas region.
    std::string json = R"({"bones": [{"name": "root"}], "slots": [)";
    std::string attachments;
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string comma = i ? "," : "";
        json += comma + R"({"name": ")" + slots[i] + R"(", "bone": "root", "attachment": ")" + slots[i] + "\"}";
        attachments += comma + "\"" + slots[i] + "\": {\"" + slots[i] + "\": {\"path\": \"base\"}}";
    }
    json += R"(], "skins": {"default": {)" + attachments + "}";
    // The extra skins stay empty: they exist so that they can be selected by name, and the
    // pictures come from the default skin.
    for (const std::string& skin : skins) json += ",\"" + skin + "\": {}";
    json += R"(}, "animations": {)";
    // The key at 1 s is what gives an animation its length, since Spine takes the duration from
    // the last key.
    for (size_t i = 0; i < animations.size(); ++i)
        json += std::string(i ? "," : "") + "\"" + animations[i] +
                R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}})";
    return json + "}}";
}

// The stage: the floor bone low, the wallpaper bone high, "bj" first.
inline std::string stageExport(bool floor = true, bool wallpaper = true) {
    // This bone is present in every variant, so the optional bones below can start with a comma
    // and the list stays valid JSON when both are left out.
    std::string bones = R"({"name": "stage", "displays": [{"image": "ui/stage/floor/1.png"}]})";
    // Offsets count from the stage's centre. With the stage at (320, 480), the floor lands at
    // (320, 180) and the wallpaper at (330, 680), the places the stage test expects.
    if (floor) bones += R"(, {"name": "floor_1", "x": 0, "y": -300, "displays": [{"image": "ui/stage/floor/1.png"}]})";
    if (wallpaper) bones += R"(, {"name": "wallpaper_1", "x": 10, "y": 200, "displays": [{"image": "ui/stage/wallpaper/1.png"}]})";
    std::string movements;
    // The order is part of the data: the end of the show is expected to bring back "bj", while the
    // light button cycles through "1" to "4".
    for (const char* m : {"bj", "1", "2", "3", "4"})
        movements += std::string(movements.empty() ? "" : ",") + R"({"name": ")" + m + R"(", "duration": 24, "bones": {}})";
    return R"({"armatures": [{"name": "live", "bones": [)" + bones + R"(], "movements": [)" + movements + "]}]}";
}

// Opens the protected root to the tests, so that they can look up layout nodes by name.
class OpenLiveScene : public LiveScene {
public:
    // Returns an autoreleased layer, or null when init fails. The caller has to add it to a parent
    // before the pool is drained.
    static OpenLiveScene* create() {
        auto* layer = new OpenLiveScene();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        return static_cast<OpenLiveScene*>(layer->autorelease());
    }
    using LiveScene::_root;
};

// The scene and the random seed are fresh for each test, but GameData, SceneManager and the other
// singletons are shared by the whole process. Anything a test changes there has to be undone in
// TearDown.
class LiveFixture : public StartupFixture {
protected:
    void SetUp() override {
        SetUpView(640, 960);
        // Design and screen size are equal and the offset is zero, so layout coordinates can be
        // used as screen coordinates in the expectations.
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        SceneEnter::getInstance()->setCurrentType(SceneEnter::MAP);
        seed = 4242u;
        // A linear congruential generator, so each test sees the same sequence. The multiplication
        // wraps, which is defined for unsigned. The shift drops the lowest bit, which merely
        // alternates in such a generator, and adding 1 to RAND_MAX as unsigned avoids overflow
        // where it equals INT_MAX. From the seed 4242 the state becomes 3892296291, and halving it
        // gives 1946148145 before the modulus.
        NodeHelper::getInstance()->setRandomSource([this] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 1) % (static_cast<unsigned>(RAND_MAX) + 1u));
        });
        writeTree();
        scene = runScene();
    }
    void TearDown() override {
        // The director is reset ahead of the managers, so the scene is taken down while they still
        // hold their state.
        director->reset();
        engine::EngineThread::clear();
        SceneManager::getInstance()->reset();
        GameData::getInstance()->shutdown();
        GameData::getInstance()->clearIndexData();
        // Puts the six stage choices back to 1, the start value. The braced list needs one common
        // type, so a setter with another signature cannot join this loop.
        for (auto setter : {&GameData::setFloorIdx, &GameData::setWallpaperIdx, &GameData::setMicrophoneIdx,
                            &GameData::setDrumIdx, &GameData::setPianoIdx, &GameData::setBassIdx})
            (GameData::getInstance()->*setter)(1);
        GameData::getInstance()->setModeId(1);
        SpineUtils::clearDisplayTexs();
        // Drops the loaded stage armature, so the next test reads its own export.
        engine::ArmatureDataManager::destroyInstance();
        // The random source holds this fixture's pointer and must be gone before the fixture is
        // destroyed.
        NodeHelper::getInstance()->setRandomSource(nullptr);
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }

    // Rewrites the complete tree, so a test can also call it midway to restore files it has
    // changed or removed.
    void writeTree() {
        writeText(LiveScene::kLayout, kLayout);
        writeText(LiveScene::kButtonLayout, kHud);
        writeText(LiveScene::kCountDownLayout, kCountDown);
        writeText(LiveScene::kMusicTable, "musicFile\r\nphrase_a.mp3\r\nphrase_b.mp3\r\nphrase_c.mp3\r\n");
        // Empty files are enough, because the tests look at the recorded calls and not at sound.
        for (const char* p : {"phrase_a.mp3", "phrase_b.mp3", "phrase_c.mp3"})
            writeText(std::string(LiveScene::kPhraseFolder) + p, "");
        for (const char* dir : {"RigResources/livespine/", "RigResources/dress/"}) {
            writeText(std::string(dir) + "skeleton.atlas", kAtlas);
            writeSolidPng(std::string(dir) + "page.png", 16, 16, engine::Color4B(90, 90, 200, 255));
        }
        // The slots carry the names under which the chosen instruments are looked up, and the
        // animations "1" to "3" are the ones a tap on the band is expected to play.
        writeText(LiveScene::kBandSkeleton,
                  skeletonJson({"drum_1", "piano_1_1", "piano_1_2", "piano_1_3", "bass_1_1", "bass_1_2", "bass_1_3"}, {},
                               {"0", "1", "2", "3"}));
        // Coats, dresses, bottoms and the top are all visible in the file itself. That lets a test
        // tell the default look, which hides most of them, from a model left as it was.
        std::vector<std::string> dress = {"microphone_1", "top_2", "guitardiy"};
        for (int i = 1; i <= 6; ++i) {
            dress.push_back("coat_" + std::to_string(i));
            dress.push_back("dress_" + std::to_string(i));
        }
        for (int i = 1; i <= 5; ++i) dress.push_back("bottoms_" + std::to_string(i));
        writeText(LiveScene::kDressSkeleton, skeletonJson(dress, {"model1", "model2"}, {"live1", "live2"}));
        writeText(LiveScene::kStageExport, stageExport());
        // Besides picture 1, only the number used by the stage test exists per category, such as
        // floor 3 or microphone 5. Another choice in a test needs its picture added here.
        for (int i : {1, 3}) writeSolidPng("ui/stage/floor/" + std::to_string(i) + ".png", 8, 8, engine::Color4B(200, 60, 60, 255));
        for (int i : {1, 2}) writeSolidPng("ui/stage/wallpaper/" + std::to_string(i) + ".png", 8, 8, engine::Color4B(60, 200, 60, 255));
        for (int i : {1, 5}) writeSolidPng("ui/live/microphone/" + std::to_string(i) + ".png", 8, 8, engine::Color4B::WHITE);
        for (int i : {1, 2}) writeSolidPng("ui/live/drum/" + std::to_string(i) + ".png", 8, 8, engine::Color4B::WHITE);
        for (int part = 1; part <= 3; ++part) {
            for (int i : {1, 4})
                writeSolidPng("ui/live/piano/" + std::to_string(i) + "_" + std::to_string(part) + ".png", 8, 8,
                              engine::Color4B::WHITE);
            for (int i : {1, 3})
                writeSolidPng("ui/live/bass/" + std::to_string(i) + "_" + std::to_string(part) + ".png", 8, 8,
                              engine::Color4B::WHITE);
        }
        // Each effect tells itself by its particle count.
        for (int i = 1; i <= 3; ++i)
            writeText("particle/effects" + std::to_string(i) + ".plist",
                      "{\"maxParticles\": " + std::to_string(10 + i) + ", \"duration\": 0.2, \"life\": 0.2}");
        // Five particles keep this effect apart from the numbered ones, which have 11, 12 and 13.
        writeText("particle/change_light.plist", R"({"maxParticles": 5, "duration": 0.2, "life": 0.2})");
    }

    // Made and put on the running scene; one frame.
    OpenLiveScene* enter() {
        // Adding the layer to a scene that already runs enters it at once. The scene then owns it
        // until removeFromParent, and the result is null when the layer could not be created.
        OpenLiveScene* layer = OpenLiveScene::create();
        if (!layer) return nullptr;
        scene->addChild(layer);
        frames(1);
        return layer;
    }
    // Entered and run on 60 fps frames until the count-down has ended.
    OpenLiveScene* enterShow() {
        OpenLiveScene* layer = enter();
        // The limit of 600 frames, 10 s at 60 fps, turns a count-down that never ends into a null
        // result instead of a hang.
        for (int i = 0; layer && !layer->isShowStarted() && i < 600; ++i) frames(1);
        return layer && layer->isShowStarted() ? layer : nullptr;
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient just below a whole number loses none.
    // For example, 157 s in steps of 0.5 s are 314 frames.
    void advance(float seconds, float dt = 1.f / 60.f) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    static std::string text(OpenLiveScene* layer, const char* name) {
        // A node that is absent or not a text gives "?", so a comparison fails readably instead of
        // dereferencing null.
        auto* t = layer->findViewByName<engine::ui::Text>(layer->_root, name);
        return t ? t->getString() : "?";
    }
    static std::string clock(OpenLiveScene* layer) { return text(layer, "minute") + ":" + text(layer, "second"); }
    static engine::Node* hudNode(LiveScene* layer, const char* name) {
        UIButtonLayer* hud = layer->getButtonLayer();
        return hud ? hud->findViewByName<engine::Node>(hud->getRootNode(), name) : nullptr;
    }
    // Calls the handler without hit testing or a visibility check, so tests can also press a
    // button that is hidden at the time. HUD buttons and layout buttons have different handlers,
    // hence the flag.
    static void press(LiveScene* layer, engine::Ref* sender, bool hud) {
        if (hud)
            layer->uiClick(sender, engine::ui::Widget::TouchEventType::ENDED);
        else
            layer->onButtonClick(sender, engine::ui::Widget::TouchEventType::ENDED);
    }
    static void pressButton(OpenLiveScene* layer, const char* name) {
        press(layer, layer->findViewByName<engine::Node>(layer->_root, name), false);
    }
    // The effects played so far whose path begins with the prefix.
    static std::vector<std::string> effects(const std::string& prefix) {
        // Covers everything recorded since the last clearCalls. A full path works as a prefix too,
        // and a path shorter than the prefix does not match.
        std::vector<std::string> out;
        for (const auto& c : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
            if (c.kind == engine::AudioCallKind::PlayEffect && c.path.compare(0, prefix.size(), prefix) == 0)
                out.push_back(c.path);
        return out;
    }
    // The picture file a texture was loaded from, relative to the asset root.
    std::string fileOf(const engine::Texture2D* texture) const {
        // The temporary folder differs between runs, so its prefix is cut off to make paths
        // comparable. A path from elsewhere comes back whole, and no texture gives an empty
        // string.
        if (!texture) return "";
        const std::string& path = texture->getPath();
        const std::string root = temp.path() + "/";
        return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    }
    // The moves are steps, not positions: three of (5, 0) end 15 points to the right. The touch
    // always ends where the last step led.
    void tap(const engine::Vec2& at, const std::vector<engine::Vec2>& moves = {}) {
        engine::TouchInput* input = director->getTouchInput();
        engine::Vec2 p = at;
        input->touchBegan(1, p);
        for (const engine::Vec2& m : moves) {
            p += m;
            input->touchMoved(1, p);
        }
        input->touchEnded(1, p);
    }

    engine::Scene* scene = nullptr;
    // A member and not a local of SetUp, because the random source goes on changing it throughout
    // the test.
    unsigned seed = 0;
};

}  // namespace livetest
