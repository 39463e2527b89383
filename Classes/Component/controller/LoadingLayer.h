#pragma once
#include "LoadingLayerBase.h"

// The loading page the router shows: a pink cover under the layout "res/loading.csb", which
// plays "loading_in" once the fade into the page is over and then "standby" in a loop.
class LoadingLayer : public LoadingLayerBase {
public:
    static constexpr const char* kLayoutFile = "res/loading.csb";

    // The number is not used.
    static LoadingLayer* createWithName(int unused);
    virtual bool initWithName(int unused);

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // The layout while the page is on stage, else null.
    engine::Node* getLayout() const { return _layout; }

protected:
    LoadingLayer() = default;

    engine::Node* _layout = nullptr;
};
