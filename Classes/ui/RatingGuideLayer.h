#pragma once
#include <memory>

#include "StudioLayer.h"
#include "engine/base/WeakPtr.h"

// The rate-us prompt ("res/reputation.csb") of the map hub: it opens the store page and pays 500
// fans when the host reports the rating. Offered while "KEY_RATED_FLAG" is true (it turns false
// once the rating is paid) and not again in a run in which the player closed it.
//
// The rating result may come late: the reward reaches this prompt only while it lives, pays only
// while the flag is still true (once), and without a fans counter pays the balance directly.
class RatingGuideLayer : public StudioLayer {
public:
    static constexpr const char* kLayout = "res/reputation.csb";
    static constexpr const char* kRatedKey = "KEY_RATED_FLAG";
    static constexpr const char* kPopSound = "sounds/ui/bt_pop.mp3";
    static constexpr int kReward = 500;
    static constexpr int kZOrder = 100;

    // The prompt, or null when it is not offered.
    static RatingGuideLayer* showInNode(engine::Node* parent, int unused);
    static RatingGuideLayer* create(engine::Node* parent, int unused);
    virtual bool init(engine::Node* parent, int unused);

    void showRatingGuideLayer();
    void removeRatingBag();
    // The rating result (any thread): the reward is posted to the engine thread.
    void showRatingReward();

    void onEnter() override;
    bool onBackKeyDown() override { return false; }
    void onButtonClick(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) override;

    // Set when the player closes a prompt; kept for the rest of the run.
    static bool isClosedThisRun();
    static void resetClosedThisRun();

protected:
    RatingGuideLayer() = default;

private:
    using Handle = std::shared_ptr<const engine::WeakPtr<RatingGuideLayer>>;
    // Posts the reward for the prompt the handle names; the handle's weak pointer is read on the
    // engine thread only.
    static void postReward(const Handle& handle);
    void payReward();

    Handle _handle;
    bool _leaving = false;
};
