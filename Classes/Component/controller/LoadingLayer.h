#pragma once
#include "LoadingLayerBase.h"

class StudioLayer;

// The loading page the router shows: a pink cover (clear at first), the banner-hiding node and,
// while on stage, the page's layout. The layout stays hidden through the fade into the loading
// scene, then plays its entry animation once and its standby animation in a loop.
class LoadingLayer : public LoadingLayerBase {
public:
    static constexpr const char* kLayoutPath = "res/loading.csb";
    static constexpr const char* kEntryAnimation = "loading_in";
    static constexpr const char* kStandbyAnimation = "standby";

    // The number is not used.
    static LoadingLayer* createWithName(int unused);
    virtual bool initWithName(int unused);

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // The layout while the page is on stage, else null.
    StudioLayer* getLayout() const { return _layout; }

protected:
    LoadingLayer() = default;

    StudioLayer* _layout = nullptr;  // held as a child
};
