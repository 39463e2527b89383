#pragma once
#include "StudioLayer.h"

// The store popup ("res/store.csb"), one at a time on the running scene.
class ShopLayer : public StudioLayer {
public:
    static constexpr const char* kLayout = "res/store.csb";
    // The open store, or a new one on the running scene.
    static ShopLayer* show();
    static ShopLayer* m_pShopLayer;

    void onExit() override;

protected:
    ShopLayer() = default;
    ~ShopLayer() override;
};
