#include "HomeScene.h"

#include <string>

#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "NodeHelper.h"
#include "engine/2d/Director.h"
#include "engine/text/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"

namespace {
constexpr float kCellSide = 120.f;
constexpr float kGridWidth = 130.f;
constexpr float kGridHeight = 640.f;
}  // namespace

engine::Scene* HomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HomeScene* layer = create()) scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create() {
    auto* layer = new HomeScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HomeScene::init() {
    if (!initWithType(1)) return false;
    addItemGrid();
    return true;
}

void HomeScene::addItemGrid() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _grid = GridView::create(engine::Size(kGridWidth, kGridHeight));
    if (!_grid) return;
    _grid->setName("item_grid");
    _grid->setDirection(GridView::VERTICAL, 1);
    _grid->setVSpace(10.f);
    _grid->setMarginLeft((kGridWidth - kCellSide) / 2);
    _grid->setPosition(visible.width - kGridWidth / 2 - 6.f, visible.height / 2 - 80.f);
    addToUILayer(_grid);

    _adapter = IRCAdapter::createWithFiles(_grid, "ui/public/lock.png", "ui/public/lock_getfree.png",
                                           "ui/public/lock_star.png", "ui/public/icon_select.png");
    engine::Vector<engine::Node*> cells;
    IRCManager* catalogue = IRCManager::getInstance();
    for (int64_t i = 1; catalogue->findCSVItem(kGridCategory, i); ++i) {
        const uint8_t shade = static_cast<uint8_t>(255 - 18 * (i % 6));
        engine::LayerColor* cell = engine::LayerColor::create(engine::Color4B(shade, 240, 250, 255), kCellSide, kCellSide);
        cell->setIgnoreAnchorPointForPosition(false);
        if (engine::Label* label = engine::Label::createWithSystemFont(std::to_string(i), NodeHelper::kTextTipFont, 40)) {
            label->setColor(engine::Color3B(60, 60, 80));
            label->setPosition(kCellSide / 2, kCellSide / 2);
            cell->addChild(label);
        }
        cells.pushBack(cell);
    }
    _adapter->setData(cells, kGridCategory, 1);
    _adapter->defaultChoose();
    _grid->setOnItemClick([this](GridView*, long index) { onItemClick(index); });
    // Shown from the far end, then scrolled back to the first item.
    _grid->scrollToRightAndBottom(0, true);
    _grid->scrollToLeftAndTop(0.5f, true);
}

void HomeScene::onItemClick(long index) {
    _adapter->setChoose(index);
    _grid->refresh();
}
