#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AdsRewardItemData.h"
#include "SingleTon.h"
#include "engine/base/Vector.h"

// The free store's rows and their stored progress: per row, the videos counted since its last
// claim ("ADS_REWARD_ITEM_PREFIX_<name>_COUNT_SUFIX") and its pending prize id
// ("..._REWARD_ID_SUFIX"). The table is read at the first use. Operations by name act on the
// last row of that name; a name no row has reads as defaults and writes nothing (logged).
// Engine thread only.
class AdsRewardDataManager : public SingleTon<AdsRewardDataManager> {
    friend class SingleTon<AdsRewardDataManager>;

public:
    static constexpr const char* kTableFile = "Configs/AdsRewardConfig.csv";
    static constexpr const char* kCountSuffix = "_COUNT_SUFIX";
    static constexpr const char* kRewardIdSuffix = "_REWARD_ID_SUFIX";

    // Replaces the rows with the table's (missing or header only: none). Rows are kept as they
    // are; duplicate and empty names and targets that are no positive number are logged.
    void loadTable(const std::string& path);

    AdsRewardItemData* getRewardItem(const std::string& name);
    std::vector<std::string> getRewardItemName();
    void increaseItemSuccessCount(const std::string& name, int n);
    int getItemCurrentCount(const std::string& name);
    // The count back to 0, flushed at once, then the next prize drawn.
    void clearCurrentRewardItemData(const std::string& name);
    std::string getRewardProductID(const std::string& name);
    // No catalogue item is offered as a free-store prize: nothing is drawn, "" is returned.
    std::string randomNextRewardProductID(const std::string& name);
    // The row's reference is empty.
    bool canGetItemReward(const std::string& name);
    // Videos the row needs: its target's leading number, 0 for none, zero or negative.
    int64_t getTargetCount(const std::string& name);
    // A row exists, can be earned and has a target of 1 or more.
    bool isEarnable(const std::string& name);

    void setInRewardAdsProgress(bool on) { inRewardAdsProgress = on; }
    bool getInRewardAdsProgress() const { return inRewardAdsProgress; }

private:
    AdsRewardDataManager();

    engine::Vector<AdsRewardItemData*> rewardItems;
    bool inRewardAdsProgress = false;
};
