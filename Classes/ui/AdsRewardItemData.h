#pragma once
#include <string>

#include "CSVData.h"

// One row of the free store's table ("Configs/AdsRewardConfig.csv"). Getters read their column
// again from the row map; setters write it there too. The key is the stem of the row's stored
// progress keys, not an owned flag.
class AdsRewardItemData : public CSVData {
public:
    static constexpr const char* kKeyPrefix = "ADS_REWARD_ITEM_PREFIX_";
    static constexpr const char* kNameColumn = "name";
    static constexpr const char* kDescriptionColumn = "description";
    static constexpr const char* kModeColumn = "mode";
    static constexpr const char* kTargetColumn = "target";
    // Any text in it makes the row one that cannot be earned.
    static constexpr const char* kReferenceColumn = "reference";

    AdsRewardItemData(CSVParse* reader, int row);
    static AdsRewardItemData* create(CSVParse* reader, int row);

    std::string getKey() override { return kKeyPrefix + getName(); }

    virtual std::string getName();
    virtual void setName(std::string name);
    virtual std::string getDescription();
    virtual void setDescription(std::string description);
    virtual std::string getMode();
    virtual void setMode(std::string mode);
    virtual std::string getTarget();
    virtual void setTarget(std::string target);
    virtual std::string getReference();
    virtual void setReference(std::string reference);

private:
    std::string _name;
    std::string _description;
    std::string _mode;
    std::string _target;
    std::string _reference;
};
