#include "VirtualCurrencyLayer.h"

VirtualCurrencyLayer* VirtualCurrencyLayer::create() {
    auto* layer = new VirtualCurrencyLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool VirtualCurrencyLayer::init() {
    if (!CFLayer::init()) return false;
    setName(kCommonName);
    return true;
}
