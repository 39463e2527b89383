#include "BandNameDemoPage.h"

#include <string>

#include "DemoPage.h"
#include "BandNameLayer.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

using namespace engine;

namespace desktop {
namespace {

const char* const kTag = "band-name demo";
constexpr float kW = 640.f, kH = 960.f;

class BandNameDemoLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create(Color4B(60, 30, 90, 255), kW, kH), -1);
        if (!addPicture(this, "ui/bg/dress_bg.jpg", Vec2(kW / 2, kH / 2), 0))
            ENGINE_LOG(Warn, kTag, "no boutique background: a plain one instead");
        _name = pageLabel("Name your band!", 34);
        _name->setPosition(Vec2(kW / 2, kH - 60));
        _name->setTextColor(Color4B(255, 236, 120, 255));
        addChild(_name, 10);
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [](Touch*, Event*) { return true; };
        touch->onTouchEnded = [this](Touch*, Event*) {
            if (!_open) open();
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        open();
        return true;
    }

private:
    void open() {
        _open = true;
        BandNameLayer::showInNode(this, [this](std::string& name) {
            _open = false;
            ENGINE_LOG(Info, kTag, "band name: %s", name.c_str());
            _name->setString("Band: " + name);
        });
    }

    Label* _name = nullptr;
    bool _open = false;
};

}  // namespace

Scene* createBandNameDemoScene() {
    Scene* scene = Scene::create();
    if (Layer* layer = createPage<BandNameDemoLayer>()) scene->addChild(layer);
    return scene;
}

}  // namespace desktop
