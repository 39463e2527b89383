#include "BandNameDemoPage.h"

#include <algorithm>
#include <string>

#include "DemoPage.h"
#include "BandNameLayer.h"
#include "engine/2d/DrawNode.h"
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
// The name's plate: between the boutique's string of lights and the popup's top.
constexpr float kPlateY = kH - 180.f, kPlateR = 28.f;

class BandNameDemoLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create(Color4B(60, 30, 90, 255), kW, kH), -1);
        if (!addPicture(this, "ui/bg/dress_bg.jpg", Vec2(kW / 2, kH / 2), 0))
            ENGINE_LOG(Warn, kTag, "no boutique background: a plain one instead");
        // White on a dark plum plate with a white rim: legible over the boutique's pale wall and
        // under the popup's dimming mask alike.
        _plate = DrawNode::create();
        _plate->setPosition(Vec2(kW / 2, kPlateY));
        addChild(_plate, 9);
        _name = pageLabel("Name your band!", 34);
        _name->setPosition(Vec2(kW / 2, kPlateY));
        _name->setTextColor(Color4B(255, 255, 255, 255));
        addChild(_name, 10);
        fitPlate();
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
            fitPlate();
        });
    }
    // A pill a little wider than the label, kept on the page.
    void fitPlate() {
        const float half = std::min(kW / 2 - kPlateR - 8, _name->getContentSize().width / 2 + 12);
        _plate->clear();
        _plate->drawSegment(Vec2(-half, 0), Vec2(half, 0), kPlateR + 3, Color4F(1, 1, 1, 1));
        _plate->drawSegment(Vec2(-half, 0), Vec2(half, 0), kPlateR, Color4F(0.33f, 0.13f, 0.42f, 1));
    }

    Label* _name = nullptr;
    DrawNode* _plate = nullptr;
    bool _open = false;
};

}  // namespace

Scene* createBandNameDemoScene() {
    Scene* scene = Scene::create();
    if (Layer* layer = createPage<BandNameDemoLayer>()) scene->addChild(layer);
    return scene;
}

}  // namespace desktop
