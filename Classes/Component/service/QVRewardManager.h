#pragma once
#include <cstdint>
#include <string>

#include "DelegateManager.h"
#include "KLAdsDelegate.h"
#include "KLRewardAdsDelegate.h"
#include "SceneManager.h"
#include "engine/base/Ref.h"

// Runs the rewarded video that unlocks one item of a module scene, and tells its listeners (the
// scenes) how each request ended and when the availability of rewarded video changes. It listens
// to the ads facade itself from its construction on.
//
// A reward reaches the listeners only when it answers the manager's own pending request (the
// placement "free"); rewards of the other placements (store, wheel, free store, settlement) are
// for the ad listeners that asked for them.
class QVRewardManager : public engine::Ref, public KLAdsDelegate, public DelegateManager<KLRewardAdsDelegate> {
public:
    static QVRewardManager* getInstance();
    ~QVRewardManager() override;

    // Checks the network and the video's readiness, then starts the video; the outcome reaches
    // the listeners' onRewardAdsPlayed on a later engine turn.
    void showRewardAd(const std::string& rewardName, int64_t rewardIndex);
    // Posts the outcome to the listeners; the reward name and index are read when it is delivered.
    void exitRewardAD(const std::string& placement, int value, bool skip, SceneManager::RewardCode code);

    void onAdsLoaded(int type) override;
    void onAdsLoadFailed(int type, std::string error) override;
    void onAdsRewarded(int type, std::string placement, int value, bool skip) override;

    virtual std::string getRewardName() const { return _rewardName; }
    virtual void setRewardName(std::string name) { _rewardName = std::move(name); }
    virtual int64_t getRewardIndex() const { return _rewardIndex; }
    virtual void setRewardIndex(int64_t index) { _rewardIndex = index; }
    virtual bool getRewardAvailable() const { return _rewardAvailable; }
    virtual void setRewardAvailable(bool available) { _rewardAvailable = available; }

    bool hasPendingRequest() const { return _pending; }

    static constexpr const char* kPlacement = "free";
    static constexpr const char* kReadinessPlacement = "freeElement";

private:
    QVRewardManager();
    void refreshAvailability(int type);

    std::string _rewardName;
    int64_t _rewardIndex = 0;
    bool _rewardAvailable = false;
    bool _pending = false;  // a video of this manager's own request is playing
};
