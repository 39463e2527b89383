#pragma once
// A scene's item strip as the modules show it: one catalogue category in a vertical grid at the
// right edge of a 640 x 960 screen, badged by its adapter, shown from the far end and then
// scrolled back to the first item. Counted from the top-left, the grid's window is x 504 ... 634,
// y 240 ... 880; its tiles (x 509 ... 629) are 120 high with 10 between, tile i in the shade
// (255 - 18 i, 240, 250), over a background of kBackground.
#include <string>

#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"

class ItemGridSample : public engine::Layer {
public:
    static constexpr const char* kCategory = "eye";
    static constexpr float kCellSide = 120.f;
    static constexpr float kGridWidth = 130.f;
    static constexpr float kGridHeight = 640.f;
    static inline const engine::Color4B kBackground{255, 214, 102, 255};

    static engine::Color4B tileShade(int i) { return engine::Color4B(uint8_t(255 - 18 * (i % 6)), 240, 250, 255); }

    static ItemGridSample* create() {
        auto* layer = new ItemGridSample();
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    // A scene named `name` holding a new sample as its only child.
    static engine::Scene* createScene(const std::string& name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        scene->addChild(create());
        return scene;
    }

    bool init() override {
        if (!engine::Layer::init()) return false;
        addChild(engine::LayerColor::create(kBackground, 640, 960));
        _grid = GridView::create(engine::Size(kGridWidth, kGridHeight));
        if (!_grid) return false;
        _grid->setDirection(GridView::VERTICAL, 1);
        _grid->setVSpace(10.f);
        _grid->setMarginLeft((kGridWidth - kCellSide) / 2);
        _grid->setPosition(640 - kGridWidth / 2 - 6.f, 400.f);
        addChild(_grid);
        _adapter = IRCAdapter::createWithFiles(_grid, "ui/public/lock.png", "ui/public/lock_getfree.png",
                                               "ui/public/lock_star.png", "ui/public/icon_select.png");
        engine::Vector<engine::Node*> cells;
        for (int64_t i = 1; IRCManager::getInstance()->findCSVItem(kCategory, i); ++i) {
            engine::LayerColor* cell = engine::LayerColor::create(tileShade(int(i)), kCellSide, kCellSide);
            cell->setIgnoreAnchorPointForPosition(false);
            cells.pushBack(cell);
        }
        _adapter->setData(cells, kCategory, 1);
        _adapter->defaultChoose();
        _grid->setOnItemClick([this](GridView*, long index) {
            _adapter->setChoose(index);
            _grid->refresh();
        });
        _grid->scrollToRightAndBottom(0, true);
        _grid->scrollToLeftAndTop(0.5f, true);
        return true;
    }

    GridView* getGrid() const { return _grid; }
    IRCAdapter* getAdapter() const { return _adapter; }

private:
    GridView* _grid = nullptr;
    IRCAdapter* _adapter = nullptr;
};
