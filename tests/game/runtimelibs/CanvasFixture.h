#pragma once
// The canvas logics' fixture: the tool fixture's running scene with a small armature whose two
// 64 x 64 bones the logics paint, target pictures of flat colours, an opaque 8 x 8 brush, and
// read-backs by canvas pixel. The armature stands at (100, 200), unscaled: canvas pixel (x, y)
// of bone a is world (68 + x, 168 + y), of bone b world (168 + x, 168 + y).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LogicData.h"
#include "LogicEvents.h"
#include "RuntimeFactory.h"
#include "SmearBone.h"
#include "ToolBean.h"
#include "ToolFixture.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureDataManager.h"
#include "engine/editor/Bone.h"
#include "engine/renderer/Image.h"

namespace canvastest {

using engine::Color4B;
using engine::Vec2;

inline constexpr int kSide = 64;
inline const Color4B kSkin(250, 220, 200, 255);
inline const Color4B kRed(220, 30, 60, 255);
inline const Color4B kBlue(30, 60, 220, 255);
inline const Color4B kLip3(200, 0, 100, 255);
inline const Color4B kLip5(0, 160, 80, 255);
inline const Color4B kClear(0, 0, 0, 0);

// "doll": bones a at the origin and b at (100, 0), each showing a 64 x 64 skin picture, and c
// with no picture at all.
inline const char* kDoll = R"({
  "frameRate": 10,
  "armatures": [{
    "name": "doll",
    "bones": [
      {"name": "a", "displays": [{"image": "a.png"}]},
      {"name": "b", "x": 100, "displays": [{"image": "b.png"}]},
      {"name": "c", "x": 200, "displays": []}
    ],
    "movements": [{"name": "idle", "duration": 2, "bones": {}}]
  }]
})";

class CanvasFixture : public ToolFixture {
public:
    void SetUp() override {
        ToolFixture::SetUp();
        png("a.png", kSkin);
        png("b.png", kSkin);
        png("x.png", kRed);
        png("y.png", kBlue);
        png("makeup/lips/1.png", kSkin);
        png("makeup/lips/3.png", kLip3);
        png("makeup/lips/5.png", kLip5);
        png("brush.png", Color4B::WHITE, 8);
        std::ofstream(temp.file("doll.ExportJson")) << kDoll;
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("doll.ExportJson"));
        doll = engine::Armature::create("doll");
        ASSERT_NE(doll, nullptr);
        doll->setPosition(Vec2(100, 200));
        scene->addChild(doll);
        frame();
        for (const char* name : {LogicEvents::kBegin, LogicEvents::kMove, LogicEvents::kDone, LogicEvents::kClick})
            listeners.push_back(director->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom* e) {
                    events.push_back(std::string(name) + " " + static_cast<LogicData*>(e->getUserData())->name);
                }));
        engine::log::clearCaptured();
    }
    void TearDown() override {
        for (auto* l : listeners) director->getEventDispatcher()->removeEventListener(l);
        logics.clear();
        if (doll) doll->removeFromParent();
        engine::AutoreleasePool::getInstance()->clear();
        engine::ArmatureDataManager::destroyInstance();
        ToolFixture::TearDown();
    }

    void png(const std::string& rel, const Color4B& c, int side = kSide) {
        std::filesystem::create_directories(std::filesystem::path(temp.file(rel)).parent_path());
        writePng(rel, side, side, std::vector<Color4B>(static_cast<size_t>(side) * side, c));
    }

    // A bean on the doll: bone names, target and brush as a tool table row gives them.
    ToolBean bean(const std::string& bones, const std::string& target = "x.png", const std::string& brush = "brush.png") {
        ToolBean b;
        b.target = doll;
        b.boneName = bones;
        b.targetPath = target;
        b.brushPath = brush;
        return b;
    }
    // A logic made by name and fed the bean (kept by the fixture, as a tool keeps its bean).
    template <typename T>
    T* logic(const std::string& name, const ToolBean& b) {
        T* made = RuntimeFactory::getInstance()->getRuntimeByName<T>(name);
        EXPECT_NE(made, nullptr) << name;
        if (!made) return nullptr;
        beans.push_back(std::make_unique<ToolBean>(b));
        logics.pushBack(made);
        made->setToolAndNode(nullptr, scene);
        made->setData(beans.back().get());
        return made;
    }

    engine::Bone* bone(const char* name) const { return doll->getBone(name); }
    SmearBone* canvasOf(const char* name) const {
        return dynamic_cast<SmearBone*>(doll->getBone(name)->getDisplayRenderNode());
    }
    // How many of the frames of that many seconds changed the canvas pixel.
    int changesWhile(float seconds, engine::RenderTexture* canvas, int x, int y) {
        int changes = 0;
        Color4B last = at(canvas, x, y);
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
            frame();
            const Color4B now = at(canvas, x, y);
            if (!(now == last)) ++changes;
            last = now;
        }
        return changes;
    }
    static Vec2 onA(float x, float y) { return Vec2(68 + x, 168 + y); }
    static Vec2 onB(float x, float y) { return Vec2(168 + x, 168 + y); }

    // The canvas pixel (x, y), y up, as drawn (premultiplied).
    static Color4B at(engine::RenderTexture* canvas, int x, int y) {
        engine::Image* image = canvas ? canvas->newImage() : nullptr;
        if (!image) return Color4B(1, 2, 3, 4);
        const Color4B c = image->getPixel(x, canvas->getPixelsHigh() - 1 - y);
        image->release();
        return c;
    }

    engine::Armature* doll = nullptr;
    std::vector<std::unique_ptr<ToolBean>> beans;
    engine::Vector<OperateLogic*> logics;
    std::vector<engine::EventListenerCustom*> listeners;
    std::vector<std::string> events;  // "logic_begin {a,b}", ...
};

}  // namespace canvastest
