#pragma once
#include "StudioLayer.h"

// The free store's button on the map ("res/btn_freestore.csb"). It carries the pointer on entry
// when a video may be watched, and again 180 s after each tap. Engine thread only.
class AdsRewardUILayer : public StudioLayer {
public:
    static constexpr const char* kLayout = "res/btn_freestore.csb";
    static constexpr const char* kGuideKey = "add_guide_node";
    static constexpr float kGuideDelay = 180.f;
    static constexpr int kZOrder = 200;

    static AdsRewardUILayer* showInNode(engine::Node* node);
    static AdsRewardUILayer* create(engine::Node* node);

    virtual bool init(engine::Node* node);
    void addGuideNodeEachThreeMinute();

    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;
    void onEnter() override;

protected:
    AdsRewardUILayer() = default;

private:
    void pointAgain();
};
