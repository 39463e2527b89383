#pragma once
#include "StudioLayer.h"

// The fans counter a scene keeps under the node name "VirtualCurrencyLayerCommonName"; popups and
// button layers find it by that name. Only the type is here so far.
class VirtualCurrencyLayer : public StudioLayer {
public:
    static constexpr const char* kCommonName = "VirtualCurrencyLayerCommonName";

    static VirtualCurrencyLayer* create();
    bool init() override;

protected:
    VirtualCurrencyLayer() = default;
};
