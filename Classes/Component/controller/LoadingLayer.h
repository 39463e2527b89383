#pragma once
#include "LoadingLayerBase.h"

// The loading page the router shows: a pink cover (clear at first) and the banner-hiding node.
// The page's editor layout, with its entry and standby timelines, joins it when layouts can be
// read.
class LoadingLayer : public LoadingLayerBase {
public:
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
