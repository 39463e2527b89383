#include "ShopLayer.h"

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"

ShopLayer* ShopLayer::m_pShopLayer = nullptr;

ShopLayer::~ShopLayer() {
    if (m_pShopLayer == this) m_pShopLayer = nullptr;
}

ShopLayer* ShopLayer::show() {
    if (m_pShopLayer) return m_pShopLayer;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    auto* shop = new ShopLayer();
    shop->initWithCSBFile(kLayout);
    shop->autorelease();
    m_pShopLayer = shop;
    scene->addChild(shop, 200);
    return shop;
}

void ShopLayer::onExit() {
    StudioLayer::onExit();
    if (m_pShopLayer == this) m_pShopLayer = nullptr;
}
